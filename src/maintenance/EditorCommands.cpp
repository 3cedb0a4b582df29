// Commands of the entry editor and the new-provider merge.
// Until they land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::AddButtonClick() {}
void TNetForm::SubButtonClick() {}
void TNetForm::AlleselektiertenAnbieterlschen1Click() {}
void TNetForm::EditButtonClick() {}
void TNetForm::NeueAnbButtonClick() {}

}  // namespace mainwin
