// The bookmark export commands of the main window.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::DecoderButtonClick() {}
void TNetForm::GotoButtonClick() {}
void TNetForm::DecoderVerzeichnis1Click() {}

}  // namespace mainwin
