// The address check's commands and hooks of the main window.
#include "catalog/Settings.h"
#include "linkcheck/CheckConfig.h"
#include "linkcheck/gui/CheckSession.h"
#include "linkcheck/gui/TLinkCheckForm.h"
#include "linkcheck/gui/TLinkProgressForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/ModalRunner.h"
#include "search/SearchCriteria.h"

#include <QApplication>
#include <QComboBox>

namespace mainwin {
namespace {
// Counted in QChar units; a long redirect target is what can push the line past it.
constexpr qsizetype DetailLineMax = 255;
}  // namespace

// Creates the session on first use and connects it in the same step, so the list is refreshed once
// per ended check. Shared ownership lets the predicate from UnreachableTest hold the session too.
linkcheck::CheckSession &TNetForm::LinkCheck() {
  if (!linkCheck_) {
    linkCheck_ = std::make_shared<linkcheck::CheckSession>(*this);
    connect(linkCheck_.get(), &linkcheck::CheckSession::checkEnded, this, [this] {
      // The list follows the new results where it shows them, unless a search or a
      // dialog is under way.
      if (SearchRunning || QApplication::activeModalWidget()) return;
      // New results can change which rows belong to a list of unreachable addresses, so that case
      // needs more than the click handler.
      if (SearchCriterion() == CritUnreachable)
        FormActivate();
      else
        ListBox1Click();
    });
  }
  return *linkCheck_;
}

// One check at a time: during a run the command just brings the progress window forward. That
// window exists by then, since CheckSession::start creates it before starting the checker.
void TNetForm::AdressenPruefen1Click() {
  linkcheck::CheckSession &check = LinkCheck();
  if (check.running()) {
    check.progressForm()->show();
    check.progressForm()->raise();
    check.progressForm()->activateWindow();
    return;
  }
  linkcheck::TLinkCheckForm dialog(Results.ResultCount(), Catalog.count(), check.movedRows().size(), this);
  const int answer = platform::ModalRunner::run(dialog);
  if (answer == linkcheck::TLinkCheckForm::ShowMoved) {
    check.replaceMoved();
    return;
  }
  if (answer != QDialog::Accepted) return;
  // Empty and repeated addresses are left in, as CheckSession::start drops them. Ten rows with one
  // empty address and two sharing another give a progress total of 8.
  std::vector<std::string> addresses;
  if (dialog.wholeCatalogue()) {
    addresses.reserve(Catalog.count());
    for (std::size_t row = 0; row < Catalog.count(); ++row)
      addresses.emplace_back(Catalog.get(row, catalog::Field::Address));
  } else {
    addresses.reserve(Results.ResultCount());
    for (std::size_t row : Results.rows()) addresses.emplace_back(Catalog.get(row, catalog::Field::Address));
  }
  const std::string configPath = catalog::GetProgVerz() + catalog::ConfigFileName;
  check.start(addresses, linkcheck::checkOptionsFromConfig(configPath));
}

// Empty for an address without a record. The stored time is UTC and the date shown is local: 23:30
// UTC appears as the next day in a zone one hour ahead.
QString TNetForm::CheckDetailLine(std::size_t row) {
  const linkcheck::CheckRecord *record = LinkCheck().results().find(Catalog.get(row, catalog::Field::Address));
  if (!record) return {};
  QString line =
      QStringLiteral("Pr\u00fcfung: %1 (%2)")
          .arg(linkcheck::describe(*record), record->checkedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")));
  return line.left(DetailLineMax);
}

// Loads the results before the search begins rather than at its first row. The lambda looks up the
// record on every call, so results arriving meanwhile count, and an address without a record is
// not unreachable.
std::function<bool(std::string_view)> TNetForm::UnreachableTest() {
  LinkCheck().results();
  return [check = linkCheck_](std::string_view address) {
    const linkcheck::CheckRecord *record = check->results().find(address);
    return record && linkcheck::isFailure(record->state);
  };
}

}  // namespace mainwin
