#pragma once
// A temporary drive table for the installer's logic: drive A holds the medium, drive C the
// hard disk with its Windows directory, and the menu folders lie in a temporary home.
#include "install/Installation.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace install_test {

struct ShownMessage {
  install::Sound sound;
  platform::MsgType type;
  std::string text;
  int buttons;
};

// Records what the installer shows and answers its questions.
class RecordingUi : public install::InstallUi {
 public:
  platform::MsgButton message(install::Sound sound, platform::MsgType type, const std::string &text,
                              int buttons) override;
  void showProgress() override { events.push_back("show"); }
  void setProgressFile(const std::string &name) override { events.push_back("file " + name); }
  void setProgress(int percent) override { bar.push_back(percent); }
  void hideProgressFile() override { events.push_back("hide file"); }
  void closeProgress() override { events.push_back("close"); }

  std::vector<std::string> texts() const;

  std::deque<platform::MsgButton> answers;  // then OK
  std::vector<ShownMessage> messages;
  std::vector<int> bar;
  std::vector<std::string> events;
};

// Free space as the test sets it, when it sets it.
class TestDrives : public platform::DriveOps {
 public:
  using DriveOps::DriveOps;
  std::int64_t diskFree(int driveNumber) const override {
    return freeSpace ? *freeSpace : DriveOps::diskFree(driveNumber);
  }
  std::optional<std::int64_t> freeSpace;
};

class InstallFixture : public ::testing::Test {
 protected:
  InstallFixture();
  ~InstallFixture() override;

  std::string host(const std::string &relative) const { return root_.path().toStdString() + "/" + relative; }
  // Writes the medium's script (lines joined with CR LF) and a file on a drive.
  void writeScript(const std::vector<std::string> &lines);
  void writeFile(const std::string &relative, const std::string &bytes);
  std::string readFile(const std::string &relative) const;
  bool exists(const std::string &relative) const;

  install::Installation &installation();

  RecordingUi ui;
  std::unique_ptr<TestDrives> drives;

 private:
  QTemporaryDir root_;
  std::unique_ptr<install::Installation> installation_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// Whether desktop-file-validate accepts the file; its report goes to `output`.
bool validates(const std::string &file, std::string *output);

}  // namespace install_test
