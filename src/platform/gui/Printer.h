#pragma once
// The printer of the run: a CUPS queue, or a PDF file when LINKORB_PRINTER says
// "pdf:<file>". LINKORB_PRINTER=<queue> names a queue; without it the scheduler's default
// queue prints. The printer setup dialog changes the choice for the rest of the run.
#include "platform/LineDevice.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace platform {

class Printer {
 public:
  static Printer &current();
  ~Printer();

  // "pdf:<file>", a queue name, or empty for the scheduler's default queue.
  QString target() const { return target_; }
  void setTarget(const QString &target);
  // The printer's horizontal resolution in dots per inch.
  int dpi() const;

  // PrinterSetupDialog: the platform's print dialog, run by the modal runner. Returns
  // true when the user confirmed a choice.
  bool PrinterSetupDialog(QWidget *parent);

  // A line device for one document on this printer. Opening it (LineSink::begin) checks
  // that the printer takes the job; ending it hands the document over, and every failure
  // on the way is a RunError with nothing printed.
  std::unique_ptr<LineDevice> lineDevice() const;

  // The scheduler's id of the last job handed to a queue, 0 when there was none.
  int lastJobId() const { return lastJobId_; }

 private:
  Printer();
  // The paper and its margins: as chosen in the setup dialog, else A4 (for a queue, its
  // own default paper replaces A4 when the document starts).
  QPageLayout pageLayout() const;
  friend class QueueSurface;
  QString target_;
  std::unique_ptr<QPrinter> setupPrinter_;
  mutable int lastJobId_ = 0;
};

// Loads Qt's own German texts (the print dialog's among them) into the application.
void loadQtTranslations();

}  // namespace platform
