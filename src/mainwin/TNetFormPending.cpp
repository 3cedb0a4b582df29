// Commands whose windows come with the catalogue maintenance, the printing and the
// information pages. Until those land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::Drucken1Click() {}
void TNetForm::Druckereinrichten1Click() {}
void TNetForm::AddButtonClick() {}
void TNetForm::SubButtonClick() {}
void TNetForm::AlleselektiertenAnbieterlschen1Click() {}
void TNetForm::EditButtonClick() {}
void TNetForm::NeueAnbButtonClick() {}
void TNetForm::ImportButtonClick() {}
void TNetForm::Suchkriteriennderneditieren1Click() {}
void TNetForm::InfoButtonClick() {}
void TNetForm::ShowSplash() {}
void TNetForm::About1Click() {}

}  // namespace mainwin
