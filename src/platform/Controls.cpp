/*
 * Builds a label that its parent, when one is given, owns and deletes.
 */
#include "platform/Controls.h"

#include <QLabel>

namespace platform {

QLabel *makeLabel(QWidget *parent, const QString &text, const QString &objectName) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // remove() edits in place, hence the copy; every colon goes, not just a trailing one.
  label->setAccessibleName(QString(text).remove(QLatin1Char(':')));
  label->adjustSize();
  return label;
}

}  // namespace platform
