// The bookmark export commands of the main window.
#include "browser/BookmarkExport.h"
#include "browser/gui/BrowserDirForms.h"
#include "browser/gui/TChangeDecForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"

namespace mainwin {
using platform::MessageService;
using platform::MsgType;

namespace {
// Shows the outcome's message; the file, when written, is closed already.
bool reported(const browser::ExportOutcome &outcome) {
  MessageService::show(MsgType::Information, outcome.message, platform::MbOk);
  return outcome.written;
}

// Tries the export, and asks for the directory until it succeeds or the user cancels.
template <typename Dialog, typename Attempt>
void exportWithRetry(TNetForm &form, Attempt attempt) {
  if (!form.AppSettings.BrowserDirectory.isEmpty() && attempt()) return;
  while (true) {
    {
      Dialog dialog(form);
      platform::ModalRunner::run(dialog);
    }
    if (form.DialogCancelled || attempt()) return;
  }
}
}  // namespace

void TNetForm::DecoderButtonClick() {
  exportWithRetry<browser::TKurzwDlgForm>(*this, [this] {
    return reported(browser::MakeHtmlVerz(AppSettings.BrowserDirectory, platform::DriveTable::fromEnvironment(),
                                          Catalog, ProfileList));
  });
}

void TNetForm::GotoButtonClick() {
  int line = SelectedLine();
  if (line < 0 || std::size_t(line) >= ResultCount()) {
    MessageService::show(MsgType::Information,
                         std::string_view("Bitte vor Aufruf dieser Funktion einen Anbieter ausw\xE4hlen."),
                         platform::MbOk);
    return;
  }
  std::size_t row = Results.rowAt(std::size_t(line));
  exportWithRetry<browser::TGotoDlgForm>(*this, [this, row] {
    return reported(
        browser::MakeGotoVerz(AppSettings.BrowserDirectory, platform::DriveTable::fromEnvironment(), Catalog, row));
  });
}

void TNetForm::DecoderVerzeichnis1Click() {
  browser::TChangeDecForm dialog(*this);
  platform::ModalRunner::run(dialog);
}

}  // namespace mainwin
