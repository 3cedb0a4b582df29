/*
 * Gives each job a thread and keeps it in one process-wide list beside a flag that the thread sets
 * as its last act. Adding a job drops the threads whose flag is set; waiting joins the rest.
 */
#include "platform/BackgroundWork.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

class Jobs {
 public:
  ~Jobs() { wait(); }
  void add(std::function<void()> job) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    // Threads whose job has ended are joined here, so that they do not pile up.
    std::erase_if(running_, [](const Running &r) { return r.done->load(std::memory_order_acquire); });
    running_.push_back(Running{done, std::jthread([job = std::move(job), done] {
                                 job();
                                 done->store(true, std::memory_order_release);
                               })});
  }
  void wait() {
    std::vector<Running> running;
    {
      std::lock_guard lock(mutex_);
      // The list is emptied under the lock but joined outside it, so that a running job can add
      // another without a deadlock. A job added meanwhile goes into the new list and is not waited
      // for by this call.
      running.swap(running_);
    }
    running.clear();  // joins
  }

 private:
  struct Running {
    // Shared with the thread, which still writes it after the entry has moved within the vector.
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
  };
  std::mutex mutex_;
  std::vector<Running> running_;
};

Jobs &jobs() {
  static Jobs instance;
  return instance;
}

}  // namespace

void runInBackground(std::function<void()> job) { jobs().add(std::move(job)); }

void releaseInBackground(std::shared_ptr<const void> held) {
  if (held) runInBackground([held = std::move(held)]() mutable { held.reset(); });
}

void waitForBackgroundWork() { jobs().wait(); }

}  // namespace platform
