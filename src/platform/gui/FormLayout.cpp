/*
 * Builds small fixed-size dialogs from explicit pixel arithmetic instead of Qt layout managers.
 * Each step reads geometry left by the one before: the font set on the dialog decides the size
 * hints that layoutPanel measures, the panel's size then decides where layoutButtons puts the
 * button row, and that row decides the size of the dialog. So the frame comes first, then the
 * panel with its rows, then the buttons. Widgets are created with a Qt parent, which deletes them.
 */
#include "platform/gui/FormLayout.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace platform {
namespace {
constexpr int Margin = 10;
constexpr int ButtonGap = 20;
constexpr int ButtonHeight = 25;
}  // namespace

void setDialogFrame(QDialog &dialog, bool withSystemMenu) {
  // CustomizeWindowHint switches off the default title bar hints, so each wanted part has to be
  // named.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (withSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  dialog.setFont(font);
}

QFrame *makePanel(QDialog &dialog) {
  auto *panel = new QFrame(&dialog);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->move(Margin, Margin);
  return panel;
}

QPushButton *makeButton(QWidget *parent, const QString &text, const QString &objectName) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  // Screen readers get the text without its mnemonic mark: "&Hilfe" becomes "Hilfe".
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  // Enter on the focused button presses it; elsewhere it presses the dialog's default one.
  button->setAutoDefault(true);
  return button;
}

OkCancelHelpRow makeOkCancelHelpRow(QDialog &dialog, const QFrame &panel, const QString &cancelObjectName) {
  OkCancelHelpRow row{makeButton(&dialog, QStringLiteral("&OK"), QStringLiteral("OKButton")),
                      makeButton(&dialog, QStringLiteral("&Abbruch"), cancelObjectName),
                      makeButton(&dialog, QStringLiteral("&Hilfe"), QStringLiteral("HelpButton"))};
  row.ok->setDefault(true);
  layoutButtons(dialog, panel, row.cancel, row.ok, row.help, OkPlace::Centre);
  return row;
}

void layoutPanel(QFrame &panel, const std::vector<PanelRow> &rows, int fieldWidth) {
  int labelWidth = 0;
  // The widest label sets one common field column: labels 60 and 85 wide put every field at 10 +
  // 85 + 10 = 105.
  for (const PanelRow &row : rows) labelWidth = std::max(labelWidth, row.label->sizeHint().width());
  int fieldLeft = Margin + labelWidth + Margin;
  int top = Margin;
  for (const PanelRow &row : rows) {
    int fieldHeight = row.field->sizeHint().height();
    row.field->setGeometry(fieldLeft, top, fieldWidth, fieldHeight);
    // A label without an accessible name leaves the field's own name untouched.
    if (!row.label->accessibleName().isEmpty()) row.field->setAccessibleName(row.label->accessibleName());
    row.label->setBuddy(row.field);
    row.label->resize(row.label->sizeHint());
    row.label->move(Margin, top + (fieldHeight - row.label->height()) / 2);
    top += fieldHeight + Margin;
  }
  // top already includes the margin after the last row, so it is the full height; without rows it
  // is just Margin.
  panel.resize(fieldLeft + fieldWidth + Margin, top);
}

void layoutButtons(QDialog &dialog, const QFrame &panel, QPushButton *left, QPushButton *ok, QPushButton *help,
                   OkPlace okPlace, int buttonWidth) {
  int buttons = int(left != nullptr) + int(ok != nullptr) + int(help != nullptr);
  // The wider of panel and button row wins. A 315 pixel panel needs 335; three buttons of 80 need
  // 240 + 4 * 20 = 320, so the client width is 335.
  int clientWidth = std::max(panel.width() + 2 * Margin, buttons * buttonWidth + (buttons + 1) * ButtonGap);
  int top = panel.y() + panel.height() + ButtonGap;
  for (QPushButton *button : {left, ok, help})
    if (button) button->resize(buttonWidth, ButtonHeight);
  if (left) left->move(ButtonGap, top);
  if (help) help->move(clientWidth - ButtonGap - buttonWidth, top);
  if (ok) {
    // With width 335 and buttons of 80, Centre gives x = 127. Right gives 135 beside a help button
    // at 235, which must therefore be moved first, or 235 without one.
    int x = okPlace == OkPlace::Centre ? (clientWidth - buttonWidth) / 2
                                       : (help ? help->x() - ButtonGap : clientWidth - ButtonGap) - buttonWidth;
    ok->move(x, top);
  }
  dialog.setFixedSize(clientWidth, top + ButtonHeight + ButtonGap);
  if (QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
}

}  // namespace platform
