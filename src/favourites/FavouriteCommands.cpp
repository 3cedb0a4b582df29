// The favourite commands of the main window.
#include "mainwin/TNetForm.h"

namespace mainwin {

void TNetForm::CreatePrivAddForm() {}
void TNetForm::PersAddButtonClick() {}
void TNetForm::PersAllButtonClick() {}
void TNetForm::PersSubButtonClick() {}
void TNetForm::PrivClearButtonClick() {}
void TNetForm::PrivFavoritenKategorienamendern1Click() {}

}  // namespace mainwin
