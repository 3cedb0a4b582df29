// The command of the category editor.
// Until they land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::Suchkriteriennderneditieren1Click() {}

}  // namespace mainwin
