// Commands of the welcome page, the information pages and the about box.
// Until they land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::InfoButtonClick() {}
void TNetForm::ShowSplash() {}
void TNetForm::About1Click() {}

}  // namespace mainwin
