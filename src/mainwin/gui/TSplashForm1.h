#pragma once
// The start-up banner, shown while the main window is built.
#include <QWidget>

class QLabel;
class QFrame;

namespace mainwin {

class TSplashForm1 : public QWidget {
  Q_OBJECT
 public:
  TSplashForm1();
  ~TSplashForm1() override;

  QFrame *Panel2 = nullptr;
  QFrame *Panel1 = nullptr;
  QFrame *Panel1Bevel = nullptr;
  QLabel *HeaderLabel = nullptr;
  QLabel *BannerLogo = nullptr;
  QLabel *HeaderSubLabel = nullptr;
};

}  // namespace mainwin
