// The command of the bookmark import.
// Until they land the commands stand in the menus and do nothing.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::ImportButtonClick() {}

}  // namespace mainwin
