#pragma once
// Enter on the buttons of a dialog: what a user who tabs to a button and presses Enter gets.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <map>

namespace testing_support {

// Sends Enter to every visible, enabled button of the dialog, as the focused control, and
// names each press that pressed another button or none ("OKButton -> CancelButton"). The
// buttons' own handlers are cut off first, so the dialog is of no further use.
inline QStringList enterMisses(QDialog &dialog) {
  QList<QAbstractButton *> buttons;
  for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
    if (button->isVisibleTo(&dialog) && button->isEnabled() && !qobject_cast<QCheckBox *>(button) &&
        !qobject_cast<QRadioButton *>(button))
      buttons << button;
  std::map<QAbstractButton *, int> pressed;
  QObject counting;
  for (QAbstractButton *button : buttons) {
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, &counting, [&pressed, button] { ++pressed[button]; });
  }
  QStringList misses;
  for (QAbstractButton *button : buttons) {
    pressed.clear();
    QTest::keyClick(button, Qt::Key_Return);
    QStringList got;
    for (const auto &[which, count] : pressed)
      for (int i = 0; i < count; ++i) got << which->objectName();
    if (got != QStringList{button->objectName()})
      misses << button->objectName() + QStringLiteral(" -> ") + got.join(QLatin1Char(','));
  }
  if (buttons.isEmpty()) misses << QStringLiteral("no buttons in ") + dialog.objectName();
  return misses;
}

}  // namespace testing_support
