// Commands of the welcome page, the information hub and the about box.
#include "info/gui/TAboutBox.h"
#include "info/gui/TInfoForm.h"
#include "info/gui/TSplashForm.h"
#include "mainwin/gui/TNetForm.h"
#include "platform/gui/ModalRunner.h"

namespace mainwin {

void TNetForm::InfoButtonClick() {
  info::TInfoForm page(*this);
  platform::ModalRunner::run(page);
}

void TNetForm::ShowSplash() {
  info::TSplashForm page(AppSettings, this);
  platform::ModalRunner::run(page);
}

void TNetForm::About1Click() {
  info::TAboutBox box(this);
  platform::ModalRunner::run(box);
}

}  // namespace mainwin
