/*
 * Builds the statistics dialog on the stack and runs it modally before returning.
 */
#include "maintenance/StatCommand.h"

#include "maintenance/TStatForm.h"
#include "mainwin/TNetForm.h"
#include "platform/ModalRunner.h"

namespace maintenance {

void ShowStatForm(mainwin::TNetForm &net) {
  TStatForm dialog(net);
  platform::ModalRunner::run(dialog);
}

}  // namespace maintenance
