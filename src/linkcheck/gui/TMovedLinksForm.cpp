/*
 * Lists each moved address beside its new one and hands back the rows the user ticks. The
 * constructor fills the list from the rows it takes over, and the item flags it sets decide which
 * lines checkAll and chosen touch. Line i of the list stands for rows_[i], so sorting the list or
 * removing lines would make chosen return the wrong rows. The dialog changes no data: it ends
 * accepted or rejected, and the caller acts on chosen.
 */
#include "linkcheck/gui/TMovedLinksForm.h"

#include "maintenance/EditorRules.h"
#include "platform/Ansi.h"
#include "platform/gui/FormLayout.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace linkcheck {
namespace {
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int ClientWidth = 760;
constexpr int ListHeight = 300;
}  // namespace

TMovedLinksForm::TMovedLinksForm(std::vector<MovedRow> rows, QWidget *parent)
    : QDialog(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("MovedLinksForm"));
  setWindowTitle(QStringLiteral("Umgezogene Adressen"));
  platform::setDialogFrame(*this, true);

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setAccessibleName(QStringLiteral("Umgezogene Adressen"));
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setHeaderLabels(
      {QStringLiteral("Anbieter"), QStringLiteral("Alte Adresse"), QStringLiteral("Neue Adresse")});
  // Walks rows_, since the constructor's parameter was already moved from in the initialiser list.
  for (const MovedRow &row : rows_) {
    auto *item = new QTreeWidgetItem(ListView1);
    item->setText(0, platform::fromAnsi(row.name));
    item->setText(1, platform::fromAnsi(row.oldAddress));
    item->setText(2, QString::fromLatin1(row.newAddress));
    for (int column = 0; column < 3; ++column) item->setToolTip(column, item->text(column));
    // An address longer than the entry editor takes is shown but cannot be chosen.
    if (row.newAddress.size() > std::size_t(maintenance::AddressLimit)) {
      // New items are checkable by default, so the flag has to be cleared; checkAll and chosen
      // skip the line by that flag. With the limit of 250, an address of 250 bytes stays
      // selectable and one of 251 ends here.
      item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
      // Has to follow the tooltip loop, which would otherwise overwrite this reason with the plain
      // address.
      item->setToolTip(2, QStringLiteral("Die neue Adresse ist zu lang f\u00fcr die Datenbank."));
    } else {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
  }
  ListView1->header()->resizeSection(0, 180);
  ListView1->header()->resizeSection(1, 280);
  ListView1->setGeometry(10, 10, ClientWidth - 20, ListHeight);

  AllButton = platform::makeButton(this, QStringLiteral("A&lle"), QStringLiteral("AllButton"));
  NoneButton = platform::makeButton(this, QStringLiteral("&Keine"), QStringLiteral("NoneButton"));
  AbortButton = platform::makeButton(this, QStringLiteral("&Abbruch"), QStringLiteral("AbortButton"));
  ReplaceButton = platform::makeButton(this, QStringLiteral("&Ersetzen"), QStringLiteral("ReplaceButton"));
  ReplaceButton->setDefault(true);
  const int buttonTop = ListView1->y() + ListView1->height() + 15;
  AllButton->setGeometry(10, buttonTop, ButtonWidth, ButtonHeight);
  NoneButton->setGeometry(20 + ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
  ReplaceButton->setGeometry(ClientWidth - 10 - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
  // ReplaceButton must be placed first, as this position derives from its x: 760 - 10 - 90 = 660,
  // then 660 - 10 - 90 = 560.
  AbortButton->setGeometry(ReplaceButton->x() - 10 - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
  setFixedSize(ClientWidth, buttonTop + ButtonHeight + 10);
  // Comes after setFixedSize because centring needs the final width and height.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

  connect(AllButton, &QPushButton::clicked, this, [this] { checkAll(true); });
  connect(NoneButton, &QPushButton::clicked, this, [this] { checkAll(false); });
  connect(ReplaceButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TMovedLinksForm::checkAll(bool checked) {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem *item = ListView1->topLevelItem(i);
    if (item->flags() & Qt::ItemIsUserCheckable) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<MovedRow> TMovedLinksForm::chosen() const {
  std::vector<MovedRow> result;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem *item = ListView1->topLevelItem(i);
    // The stored row is returned, not the displayed text, so its bytes come back without a second
    // conversion.
    if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
      result.push_back(rows_[std::size_t(i)]);
  }
  return result;
}

}  // namespace linkcheck
