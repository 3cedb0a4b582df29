/*
 * Checks that one call of run() hands out the events, queued calls and due timers that have come
 * up since the previous call. A case drains the loop with settle(), posts or starts something,
 * steps by hand and then looks at a counter or a flag.
 */
#include "platform/gui/EventStep.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

class Receiver : public QObject {
 public:
  int received = 0;
  std::function<void()> onEvent;
  bool event(QEvent *e) override {
    // A queued call arrives as a meta-call event that QObject::event() has to execute, so other
    // types are passed on; that case counts in its own lambda.
    if (e->type() != QEvent::User) return QObject::event(e);
    ++received;
    if (onEvent) onEvent();
    return true;
  }
};

// Steps until nothing was delivered for a while, so that a case starts on a quiet loop.
void settle(platform::EventStep &step) {
  for (int i = 0; i < 50; ++i) step.run();
}

}  // namespace

TEST(EventStepTest, EachStepDeliversWhatWasPostedSinceTheLastOne) {
  struct Case {
    const char *what;
    std::function<void(Receiver &)> post;
  } cases[] = {
      {"posted on this thread", [](Receiver &r) { QCoreApplication::postEvent(&r, new QEvent(QEvent::User)); }},
      {"posted from another thread",
       [](Receiver &r) { std::thread([&r] { QCoreApplication::postEvent(&r, new QEvent(QEvent::User)); }).join(); }},
      {"a queued call",
       [](Receiver &r) {
         QMetaObject::invokeMethod(
             &r, [&r] { ++r.received; }, Qt::QueuedConnection);
       }},
  };
  for (const Case &c : cases) {
    Receiver receiver;
    platform::EventStep step;
    settle(step);
    for (int round = 1; round <= 3; ++round) {
      c.post(receiver);
      step.run();
      EXPECT_EQ(receiver.received, round) << c.what;
      // A step with nothing new posted: a second delivery of the same event would make the next
      // round's count one too high.
      step.run();
    }
  }
}

TEST(EventStepTest, ATimerStartedWhileEventsRunFiresAtTheFirstStepAfterItIsDue) {
  Receiver receiver;
  bool fired = false;
  receiver.onEvent = [&] { QTimer::singleShot(30, [&] { fired = true; }); };
  platform::EventStep step;
  settle(step);
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  step.run();
  ASSERT_EQ(receiver.received, 1);
  step.run();
  // The 30 ms timer was started inside the event handler, so after 40 ms it is due before the next
  // step.
  std::this_thread::sleep_for(40ms);
  step.run();
  EXPECT_TRUE(fired);
}

TEST(EventStepTest, ATimerStartedBetweenStepsFiresOnceTheStepIsTouched) {
  platform::EventStep step;
  settle(step);
  bool fired = false;
  QTimer::singleShot(20, [&] { fired = true; });
  step.touched();
  step.run();
  std::this_thread::sleep_for(30ms);
  step.run();
  EXPECT_TRUE(fired);
}
