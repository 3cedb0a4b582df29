/*
 * Builds captioned labels and makes Enter click a button, through an event filter installed on
 * that button.
 */
#include "platform/gui/Controls.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>

namespace platform {

QLabel *makeLabel(QWidget *parent, const QString &text, const QString &objectName) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setAccessibleName(QString(text).remove(QLatin1Char(':')));
  label->adjustSize();
  return label;
}

namespace {
class EnterPresses : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the numeric pad carries KeypadModifier, so that bit is masked out; Ctrl+Enter still
    // passes on unhandled.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    static_cast<QAbstractButton *>(watched)->click();
    return true;
  }
};
}  // namespace

// The button is the filter's parent, so the filter is deleted with it.
void pressOnEnter(QAbstractButton &button) { button.installEventFilter(new EnterPresses(&button)); }

}  // namespace platform
