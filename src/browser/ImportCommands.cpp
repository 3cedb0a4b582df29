// The command of the bookmark import.
#include "browser/TImportForm.h"
#include "mainwin/SearchCriteria.h"
#include "mainwin/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/ModalRunner.h"

#include <QComboBox>

namespace mainwin {

void TNetForm::ImportButtonClick() {
  {
    // The inner block destroys the dialog before the main window is refreshed.
    browser::TImportForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  // Stands before the cancel test, so it also runs after a cancelled dialog.
  if (SearchCriterion() == CritFavourites) CopyPrivCombo(ComboBox2, platform::toAnsi(ComboBox2->currentText()));
  if (DialogCancelled) return;
  FormActivate();
  FocusResultList();
}

}  // namespace mainwin
