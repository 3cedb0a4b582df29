// The main window started from the program of an installed tree (cmake --install into a
// DESTDIR), on a real X server, for a user whose home holds nothing of Linkorb yet.
#include "support/MainWindowFixture.h"

#include "mainwin/gui/DesktopSession.h"
#include "platform/ProgramDir.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using testing_support::readBytes;

namespace {

std::map<std::string, std::string> treeState(const std::string &tree) {
  std::map<std::string, std::string> state;
  for (const auto &entry : fs::recursive_directory_iterator(tree)) {
    const std::string path = entry.path().string();
    state[path] = entry.is_regular_file() ? readBytes(path) : "<directory>";
  }
  return state;
}

// The first names of the catalogue that begin with A, in the file's order.
QStringList firstNamesWithA(const std::string &catalogue, int count) {
  QStringList names;
  std::size_t at = 0;
  while (names.size() < count && (at = catalogue.find("\r\nN:", at)) != std::string::npos) {
    at += 4;
    std::string name = catalogue.substr(at, catalogue.find('\r', at) - at);
    if (!name.empty() && (name[0] == 'A' || name[0] == 'a')) names << platform::fromAnsi(name);
  }
  return names;
}

}  // namespace

TEST(InstalledTree, StartsOnTheUsersCopyOfTheShippedCatalogueAndLeavesTheTreeAsItWasAfterAltX) {
  const std::string tree = LINKORB_INSTALLED_TREE;
  const std::string shipped = tree + "/usr/share/linkorb/";
  ASSERT_TRUE(fs::exists(shipped + "NETLISTE.TXT")) << "the tree is made by the test package_tree";
  const auto before = treeState(tree);

  QTemporaryDir home;
  ::setenv("HOME", home.path().toUtf8().constData(), 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("LINKORB_DRIVES");
  platform::setProgramPath(tree + "/usr/bin/linkorb");
  platform::ModalRunner::enableTestMode();  // the welcome page of the first start closes at once
  testing_support::MessageRecorder messages;

  // Start-up as main() does it: the directory is claimed (and made) first.
  mainwin::DesktopSession desktop;
  ASSERT_EQ(desktop.claimProgramDirectory(), std::nullopt);
  auto form = mainwin::startProgram();
  QCoreApplication::processEvents();
  const std::string userDir = home.path().toStdString() + "/.local/share/linkorb/";
  EXPECT_EQ(platform::programDirectory(), userDir);
  EXPECT_TRUE(readBytes(userDir + "NETLISTE.TXT") == readBytes(shipped + "NETLISTE.TXT"));

  // The first search lists the shipped providers under A.
  QStringList shown;
  for (int i = 0; i < 3 && i < form->ResultModel->rowCount(); ++i)
    shown << form->ResultModel->data(form->ResultModel->index(i), Qt::DisplayRole).toString();
  const QStringList expected = firstNamesWithA(readBytes(shipped + "NETLISTE.TXT"), 3);
  ASSERT_EQ(expected.size(), 3);
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(form->isVisible());

  // Alt+X through the window system, as the user presses it in the active window.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QCoreApplication::processEvents();
  QTest::keyClick(form->windowHandle(), Qt::Key_X, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(messages.boxes().empty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(readBytes(userDir + "NTCONFIG.INI").find("[KONFIGURATION]"), std::string::npos);
  EXPECT_TRUE(treeState(tree) == before);
  platform::setProgramPath({});
}
