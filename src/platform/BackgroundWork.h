#pragma once
// Work that need not hold up the caller, on threads of its own: freeing a file of a hundred
// megabytes that a save has replaced waits on the file system for tens of milliseconds (its
// cached pages, its blocks, their discard on the disk), and at the exit the rest of the
// shutdown goes on meanwhile. The program waits for the threads before it ends, when
// static objects are destroyed, or earlier through waitForBackgroundWork().
#include <functional>
#include <memory>

namespace platform {

// `job` must not throw.
void runInBackground(std::function<void()> job);
// Lets go of `held` on a thread of its own.
void releaseInBackground(std::shared_ptr<const void> held);
void waitForBackgroundWork();

}  // namespace platform
