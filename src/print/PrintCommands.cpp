// Commands of the catalogue print.
// Until they land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::Drucken1Click() {}
void TNetForm::Druckereinrichten1Click() {}

}  // namespace mainwin
