/*
 * Gives the installer tests a temporary tree with two drives and a home folder, and points the
 * environment at it until the fixture is destroyed. The variables must be set before the drive
 * table is built, since the table is read from them. The installation is made at the first request
 * and then kept, so a test that replaces the drives later makes its own.
 */
#include "InstallFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <filesystem>

namespace install_test {

platform::MsgButton RecordingUi::message(install::Sound sound, platform::MsgType type, const std::string &text,
                                         int buttons) {
  messages.push_back({sound, type, text, buttons});
  // Prepared answers are used up in order. After that OK is given if the button mask offers it,
  // otherwise Cancel.
  if (!answers.empty()) {
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return (buttons & platform::MbOk) ? platform::MbOk : platform::MbCancel;
}

std::vector<std::string> RecordingUi::texts() const {
  std::vector<std::string> result;
  for (const auto &m : messages) result.push_back(m.text);
  return result;
}

InstallFixture::InstallFixture() {
  for (const char *name : {"LINKORB_DRIVES", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const char *value = std::getenv(name);
    // An unset variable is kept as nullopt and not as an empty string, so the destructor knows to
    // remove it again.
    savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  QDir(root_.path()).mkpath(QStringLiteral("a"));
  QDir(root_.path()).mkpath(QStringLiteral("c/WINDOWS"));
  QDir(root_.path()).mkpath(QStringLiteral("home/data"));
  QDir(root_.path()).mkpath(QStringLiteral("home/config"));
  ::setenv("LINKORB_DRIVES", ("A=" + host("a") + ";C=" + host("c")).c_str(), 1);
  ::setenv("XDG_DATA_HOME", host("home/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", host("home/config").c_str(), 1);
  drives = std::make_unique<TestDrives>(platform::DriveTable::fromEnvironment());
  drives->changeDirectory("A:\\");
}

InstallFixture::~InstallFixture() {
  for (const auto &[name, value] : savedEnvironment_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
}

void InstallFixture::writeScript(const std::vector<std::string> &lines) {
  writeFile("a/INSTALL.CFG", testing_support::crlf(lines));
}

void InstallFixture::writeFile(const std::string &relative, const std::string &bytes) {
  std::filesystem::create_directories(std::filesystem::path(host(relative)).parent_path());
  testing_support::writeBytes(host(relative), bytes);
}

std::string InstallFixture::readFile(const std::string &relative) const {
  return testing_support::readBytes(host(relative));
}

bool InstallFixture::exists(const std::string &relative) const { return std::filesystem::exists(host(relative)); }

install::Installation &InstallFixture::installation() {
  if (!installation_)
    installation_ = std::make_unique<install::Installation>(*drives, install::InstallScript(host("a/INSTALL.CFG")), ui);
  return *installation_;
}

bool validates(const std::string &file, std::string *output) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("desktop-file-validate"), {QString::fromStdString(file)});
  // Also false if the program cannot be started or takes longer than 60 seconds; `output` is then
  // left as it was.
  if (!process.waitForFinished(60000)) return false;
  *output = process.readAll().toStdString();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace install_test
