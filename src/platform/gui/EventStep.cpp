// The glib main context is what Qt's event loop iterates on the main thread; its poll
// records and the timeout of its sources are public glib API.
#include <glib.h>

#include "platform/gui/EventStep.h"

#include "platform/gui/Busy.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <vector>

namespace platform {

struct EventStep::Watch {
  GMainContext *context = nullptr;
  std::vector<GPollFD> fds;
};

EventStep::EventStep() {
  QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
  QCoreApplication *app = QCoreApplication::instance();
  // Qt runs the main thread's loop on glib's default context; any other dispatcher, or
  // another thread's loop, is not watched.
  if (dispatcher && app && dispatcher->inherits("QEventDispatcherGlib") && QThread::currentThread() == app->thread()) {
    watch_ = std::make_unique<Watch>();
    watch_->context = g_main_context_default();
  }
}

EventStep::~EventStep() = default;

void EventStep::run() {
  if (known_ && nothingWaits()) return;
  processPendingEvents();
  learn();
}

bool EventStep::nothingWaits() {
  if (std::chrono::steady_clock::now() >= due_) return false;
  auto count = static_cast<guint>(watch_->fds.size());
  for (GPollFD &fd : watch_->fds) fd.revents = 0;
  return count == 0 || g_poll(watch_->fds.data(), count, 0) == 0;
}

void EventStep::learn() {
  known_ = false;
  if (!watch_) return;
  GMainContext *context = watch_->context;
  // Taken before the sources are asked, so that the due time errs early.
  auto now = std::chrono::steady_clock::now();
  if (!g_main_context_acquire(context)) return;
  gint priority = 0;
  gboolean ready = g_main_context_prepare(context, &priority);
  gint timeoutMs = -1;
  std::vector<GPollFD> &fds = watch_->fds;
  if (fds.empty()) fds.resize(8);
  gint count = g_main_context_query(context, G_MAXINT, &timeoutMs, fds.data(), gint(fds.size()));
  if (count > gint(fds.size())) {
    fds.resize(std::size_t(count));
    count = g_main_context_query(context, G_MAXINT, &timeoutMs, fds.data(), count);
  }
  g_main_context_release(context);
  // A source ready already (more posted events, a timer due) is served at the next step.
  if (ready || count < 0 || timeoutMs == 0) return;
  fds.resize(std::size_t(count));
  // The timeout is rounded up to whole milliseconds: one less keeps the due time early.
  due_ = timeoutMs < 0 ? std::chrono::steady_clock::time_point::max() : now + std::chrono::milliseconds(timeoutMs - 1);
  known_ = true;
}

}  // namespace platform
