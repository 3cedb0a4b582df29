/*
 * Runs a callback and turns a RunError or failed allocation into an error box and a false result;
 * other exceptions pass to the caller.
 */
#include "platform/gui/Guard.h"

#include "platform/RunError.h"
#include "platform/gui/Messages.h"

#include <new>

namespace platform {

bool guarded(const std::function<void()> &command) {
  try {
    command();
    return true;
  } catch (const RunError &error) {
    MessageService::show(MsgType::Error, error.text(), MbOk);
  } catch (const std::bad_alloc &) {
    MessageService::show(MsgType::Error, std::string_view("Zu wenig Arbeitsspeicher"), MbOk);
  }
  return false;
}

}  // namespace platform
