#include "linkcheck/gui/CheckSession.h"

#include "catalog/Settings.h"
#include "linkcheck/gui/TLinkProgressForm.h"
#include "linkcheck/gui/TMovedLinksForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/RunError.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalRunner.h"

#include <QApplication>
#include <unordered_set>

namespace linkcheck {
namespace {
std::string resultsPath() { return catalog::GetProgVerz() + ResultsFileName; }

// The addresses the catalogue holds at this moment; valid until it next changes.
std::unordered_set<std::string_view> catalogueAddresses(const catalog::Catalog &catalogue) {
  std::unordered_set<std::string_view> addresses;
  addresses.reserve(catalogue.count());
  for (std::size_t row = 0; row < catalogue.count(); ++row)
    addresses.insert(catalogue.get(row, catalog::Field::Address));
  return addresses;
}
}  // namespace

CheckSession::CheckSession(mainwin::TNetForm &form) : form_(form) {}

CheckSession::~CheckSession() {
  if (!running()) return;
  // The program ends while a check runs: what was checked so far is kept.
  disconnect(checker_.get(), nullptr, this, nullptr);  // the windows and the rows are gone
  checker_->cancel();
  try {
    save(false);   // the catalogue's rows are gone by now
  } catch (...) {  // NOLINT(bugprone-empty-catch): no window is left to show it
  }
}

CheckResults &CheckSession::results() {
  if (!loaded_) {
    loaded_ = true;
    try {
      results_.load(resultsPath());
    } catch (const platform::RunError &error) {
      // Asked for from within a search or the details: the box comes once that has ended.
      // The file is not written over for the rest of the run.
      QString text = QStringLiteral("Die Ergebnisse der Adresspr\u00fcfung (%1) konnten nicht gelesen werden: %2")
                         .arg(QString::fromStdString(resultsPath()), error.text());
      QMetaObject::invokeMethod(
          this, [text] { platform::MessageService::show(platform::MsgType::Warning, text, platform::MbOk); },
          Qt::QueuedConnection);
    }
  }
  return results_;
}

void CheckSession::start(const std::vector<std::string> &addresses, const CheckOptions &options) {
  results();
  std::unordered_set<std::string_view> seen;
  std::vector<std::string> unique;
  unique.reserve(addresses.size());
  for (const std::string &address : addresses)
    if (!address.empty() && seen.insert(address).second) unique.push_back(address);
  checker_ = std::make_unique<LinkChecker>(options);
  connect(checker_.get(), &LinkChecker::checked, this, &CheckSession::onChecked);
  connect(checker_.get(), &LinkChecker::finished, this, &CheckSession::onFinished);
  if (!progress_) {
    progress_ = new TLinkProgressForm(&form_);
    connect(progress_, &TLinkProgressForm::cancelRequested, this, &CheckSession::cancel);
    connect(progress_, &TLinkProgressForm::movedRequested, this, [this] {
      platform::guarded([this] {
        if (replaceMoved()) progress_->end(false, !movedRows().empty());
      });
    });
  }
  progress_->begin(unique.size());
  progress_->show();
  progress_->raise();
  checker_->start(std::move(unique));
}

void CheckSession::cancel() {
  if (running()) checker_->cancel();
}

void CheckSession::onChecked(std::size_t index, const CheckRecord &record) {
  results_.set(checker_->address(index), record);
  if (progress_) progress_->addResult(record.state);
}

void CheckSession::onFinished(bool cancelled) {
  platform::guarded([this] { save(); });
  if (progress_) progress_->end(cancelled, !movedRows().empty());
  emit checkEnded(cancelled);
}

void CheckSession::save(bool forgetRemoved) {
  if (!loaded_) return;
  if (!forgetRemoved) return results_.save(resultsPath());
  std::unordered_set<std::string_view> addresses = catalogueAddresses(form_.Catalog);
  results_.save(resultsPath(), [&addresses](std::string_view address) { return addresses.count(address) > 0; });
}

std::vector<MovedRow> CheckSession::movedRows() {
  std::vector<MovedRow> rows;
  CheckResults &all = results();
  for (std::size_t row = 0; row < form_.Catalog.count(); ++row) {
    std::string_view address = form_.Catalog.get(row, catalog::Field::Address);
    const CheckRecord *record = all.find(address);
    if (record && record->state == LinkState::MovedPermanently && !record->target.empty())
      rows.push_back(
          {row, std::string(form_.Catalog.get(row, catalog::Field::Name)), std::string(address), record->target});
  }
  return rows;
}

bool CheckSession::replaceMoved() {
  TMovedLinksForm dialog(movedRows(), &form_);
  if (platform::ModalRunner::run(dialog) != QDialog::Accepted) return false;
  std::vector<MovedRow> chosen = dialog.chosen();
  if (chosen.empty()) return false;
  for (const MovedRow &moved : chosen) {
    // The address the check ended at answered: it stands as reachable from that check.
    if (const CheckRecord *old = results_.find(moved.oldAddress)) {
      CheckRecord reached = *old;
      reached.state = LinkState::Reachable;
      reached.target.clear();
      results_.set(moved.newAddress, reached);
    }
    form_.Catalog.set(moved.row, catalog::Field::Address, moved.newAddress);
  }
  save();
  form_.FormActivate();
  return true;
}

}  // namespace linkcheck
