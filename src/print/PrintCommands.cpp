// Commands of the catalogue print.
#include "mainwin/TNetForm.h"
#include "platform/ModalRunner.h"
#include "platform/Printer.h"
#include "print/TPrintForm.h"

namespace mainwin {

// The dialog lives on the stack, so its reference to this window goes away as soon as the modal
// run returns.
void TNetForm::Drucken1Click() {
  print::TPrintForm dialog(*this);
  platform::ModalRunner::run(dialog);
}

void TNetForm::Druckereinrichten1Click() { platform::Printer::current().PrinterSetupDialog(this); }

}  // namespace mainwin
