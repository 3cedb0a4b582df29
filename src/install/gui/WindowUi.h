#pragma once
// What the installer's logic shows, on the screen: a beep before every message box, and
// the copy progress in tCpyPrg.
#include "install/Installation.h"

class tCpyPrg;

class WindowUi : public install::InstallUi {
 public:
  explicit WindowUi(tCpyPrg &progress) : progress_(progress) {}
  platform::MsgButton message(install::Sound sound, platform::MsgType type, const std::string &text,
                              int buttons) override;
  void showProgress() override;
  void setProgressFile(const std::string &name) override;
  void setProgress(int percent) override;
  void hideProgressFile() override;
  void closeProgress() override;

 private:
  tCpyPrg &progress_;
};
