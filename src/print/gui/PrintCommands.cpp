// Commands of the catalogue print.
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/Printer.h"
#include "print/gui/TPrintForm.h"

namespace mainwin {

// The dialog lives on the stack and keeps a reference to this window for the modal run.
void TNetForm::Drucken1Click() {
  print::TPrintForm dialog(*this);
  platform::ModalRunner::run(dialog);
}

// Whether the user confirmed is ignored.
void TNetForm::Druckereinrichten1Click() { platform::Printer::current().PrinterSetupDialog(this); }

}  // namespace mainwin
