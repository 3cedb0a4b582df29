// The command of the bookmark import.
#include "browser/gui/TImportForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/Ansi.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

#include <QComboBox>

namespace mainwin {

void TNetForm::ImportButtonClick() {
  {
    // The dialog lives only in this block and is gone before the refresh.
    browser::TImportForm dialog(*this);
    platform::ModalRunner::run(dialog);
  }
  if (SearchCriterion() == CritFavourites) CopyPrivCombo(ComboBox2, platform::toAnsi(ComboBox2->currentText()));
  // False once an import has begun, even if it broke off, so the refresh follows then too.
  if (DialogCancelled) return;
  FormActivate();
  FocusResultList();
}

}  // namespace mainwin
