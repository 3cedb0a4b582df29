/*
 * Runs the statistics dialog modally on the stack, so it is destroyed before ShowStatForm returns.
 */
#include "maintenance/gui/StatCommand.h"

#include "maintenance/gui/TStatForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/ModalRunner.h"

namespace maintenance {

void ShowStatForm(mainwin::TNetForm &net) {
  TStatForm dialog(net);
  platform::ModalRunner::run(dialog);
}

}  // namespace maintenance
