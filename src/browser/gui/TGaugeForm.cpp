#include "browser/gui/TGaugeForm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

namespace browser {
namespace {
constexpr int GaugeWidth = 401;
constexpr int GaugeHeight = 33;

// Paints the window without handing the user's input to the program, which the import
// blocks until it ends.
void paintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

TGaugeForm::TGaugeForm(QWidget *owner) : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("GaugeForm"));
  setAccessibleName(QStringLiteral("Fortschritt"));
  setFixedSize(GaugeWidth, GaugeHeight);
  Gauge = new QProgressBar(this);
  Gauge->setObjectName(QStringLiteral("Gauge"));
  Gauge->setAccessibleName(QStringLiteral("Fortschritt"));
  Gauge->setGeometry(0, 0, GaugeWidth, GaugeHeight);
  Gauge->setAlignment(Qt::AlignCenter);
  Gauge->setStyleSheet(
      QStringLiteral("QProgressBar { border: 1px solid #808080; background: #ffffff; }"
                     "QProgressBar::chunk { background: #0000ff; }"));
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(GaugeWidth / 2, GaugeHeight / 2));
}

void TGaugeForm::start(int maximum) {
  // A range of 0 to 0 would make the bar a busy indicator.
  Gauge->setRange(0, std::max(maximum, 1));
  Gauge->setValue(0);
  show();
  raise();
  paintNow();
}

void TGaugeForm::advance(int value) {
  // Repainted once per shown percent, so that a long import costs no more than a hundred paints.
  int maximum = Gauge->maximum();
  int before = maximum > 0 ? int(qint64(Gauge->value()) * 100 / maximum) : 0;
  Gauge->setValue(value);
  int after = maximum > 0 ? int(qint64(value) * 100 / maximum) : 0;
  if (after != before) {
    Gauge->repaint();
    paintNow();
  }
}

void TGaugeForm::finish() { hide(); }

}  // namespace browser
