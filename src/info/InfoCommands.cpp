// Commands of the welcome page, the information hub and the about box.
#include "info/TAboutBox.h"
#include "info/TInfoForm.h"
#include "info/TSplashForm.h"
#include "mainwin/TNetForm.h"
#include "platform/ModalRunner.h"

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
