// The command of the category editor.
#include "maintenance/gui/TKatChangeForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

namespace mainwin {

void TNetForm::Suchkriteriennderneditieren1Click() {
  {
    maintenance::TKatChangeForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  // The selection box shows the names of the table that may have changed.
  const int criterion = SearchCriterion();
  if (criterion == CritBranch || criterion == CritLanguage) {
    ComboBox1Change();
    FocusResultList();
  }
}

}  // namespace mainwin
