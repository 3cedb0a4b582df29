// The commands of the Help menu and the speed bar that open the welcome page, the
// information hub and the about box, on the real main window.
#include "PageDriver.h"
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "catalog/Publisher.h"
#include "info/gui/TAboutBox.h"
#include "info/gui/TAnbieterForm.h"
#include "info/gui/TInfoForm.h"
#include "info/gui/TProgInfoForm.h"
#include "info/gui/TSplashForm.h"
#include "info/gui/TUseForm.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using namespace testing_support;
using info::TAboutBox;
using info::TInfoForm;
using info::TSplashForm;
using info::TSplClickForm;
using info_test::closeWhenShown;
using info_test::memoLines;
using platform::ModalRunner;

// Each test queues a driver for a dialog before the call that opens it, because that call returns
// only once the dialog has closed. What a driver sees is therefore carried out in captured locals
// and compared afterwards. Where the saved file matters, the order is start, drive, exit, then
// read.
class InfoCommandsTest : public MainWindowTest {
 protected:
  InfoCommandsTest() { writeCatalog({{"Alpha", "http://alpha.example", "RE", "D", "", "", ""}}); }
  // Makes every test fail on a dialog it did not expect, so a test can prove that a page stays
  // away simply by queueing no driver for it.
  void TearDown() override { expectEveryDialogDriven(); }
  // Returns key and value without the line end, or an empty string when the key is missing. With
  // the key at offset 20 and "True" behind it, "\r\n" is found at 39 and 19 characters are cut
  // out. On a last line without "\r\n" the huge length is clamped by substr to the rest of the
  // text.
  std::string savedSwitch() {
    std::string config = program.read("NTCONFIG.INI");
    auto at = config.find("Splash-Anzeige=");
    return at == std::string::npos ? "" : config.substr(at, config.find("\r\n", at) - at);
  }
};

TEST_F(InfoCommandsTest, FirstStartShowsTheWelcomePageOnceOnly) {
  removeSettings();
  // Starts as the opposite of the expected value, so a driver that never ran cannot let the check
  // below pass.
  bool checked = false;
  drive<TSplashForm>([&](TSplashForm &page) {
    checked = page.CheckBox1->isChecked();
    EXPECT_EQ(page.windowTitle(), QString());
    page.OKButton->click();
  });
  start();
  EXPECT_EQ(ModalRunner::pendingDrivers(), 0) << "the welcome page came up at start";
  EXPECT_TRUE(checked);

  // Neither a closing dialog nor the window's next activation brings it back.
  int about = 0;
  closeWhenShown<TAboutBox>(&about);
  form->About1->trigger();
  QEvent activate(QEvent::WindowActivate);
  // Delivered at once, which a QEvent on the stack requires; processEvents then runs whatever the
  // activation has posted, so a page opened late would still show up in this test.
  QCoreApplication::sendEvent(form.get(), &activate);
  QCoreApplication::processEvents();
  EXPECT_EQ(about, 1);
  // The window must have ended before the switch is read, since the check is on the file and not
  // on the settings in memory.
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(savedSwitch(), "Splash-Anzeige=True");
}

TEST_F(InfoCommandsTest, UncheckingJaKeepsThePageAwayUntilItIsCheckedAgain) {
  removeSettings();
  drive<TSplashForm>([](TSplashForm &page) {
    page.CheckBox1->click();
    page.OKButton->click();
  });
  start();
  EXPECT_FALSE(form->AppSettings.ShowWelcomePage);
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(savedSwitch(), "Splash-Anzeige=False");

  // The old window goes first, so the next start reads its settings from the file just written.
  form.reset();
  start();  // no page: TearDown finds no undriven dialog
  bool checkedBefore = true;
  drive<TSplashForm>([&](TSplashForm &page) {
    checkedBefore = page.CheckBox1->isChecked();
    page.CheckBox1->click();
    page.OKButton->click();
  });
  form->Begruessungsseite1->trigger();
  EXPECT_FALSE(checkedBefore) << "the menu shows the page with the box unchecked";
  EXPECT_TRUE(form->AppSettings.ShowWelcomePage);
  ASSERT_TRUE(exitProgram());
  EXPECT_EQ(savedSwitch(), "Splash-Anzeige=True");

  // Third start: the switch saved as True must bring the page back without any command.
  int shown = 0;
  closeWhenShown<TSplashForm>(&shown);
  form.reset();
  start();
  EXPECT_EQ(shown, 1);
}

TEST_F(InfoCommandsTest, BitteAnklickenOpensInfosAndLeavesTheBoxAsItWas) {
  start();
  const QStringList infos{QString(), QString::fromUtf8("    Für alle Internet-Anbieter:"), QString(),
                          QString::fromUtf8("    Hier könnten nähere Informationen über Ihr  Programmangebot stehen.")};
  // One value for each button, taken after its Infos page has closed; the length also shows that
  // both buttons were reached.
  std::vector<bool> boxAfter;
  drive<TSplashForm>([&](TSplashForm &page) {
    page.CheckBox1->click();  // on
    for (QPushButton *button : {page.Button1, page.Button2}) {
      EXPECT_EQ(button->text(), QStringLiteral("Bitte anklicken"));
      // Queued inside the outer page's driver, directly before the click that opens the inner
      // page, while the welcome page is still open.
      drive<TSplClickForm>([&](TSplClickForm &infosPage) {
        EXPECT_EQ(infosPage.windowTitle(), QStringLiteral("Infos"));
        EXPECT_EQ(memoLines(*infosPage.Memo1), infos);
        infosPage.OKButton->click();
      });
      button->click();
      boxAfter.push_back(page.CheckBox1->isChecked());
    }
    page.OKButton->click();
  });
  form->Begruessungsseite1->trigger();
  EXPECT_EQ(boxAfter, (std::vector<bool>{true, true}));
  EXPECT_TRUE(form->AppSettings.ShowWelcomePage);
}

TEST_F(InfoCommandsTest, HubOpensEachOfItsPages) {
  program.write("NETINFO.TXT", crlf({"[Eins]", "Text"}));
  program.write("PROGINFO.TXT", crlf({"Programme"}));
  start();
  mainwin::TNetForm *statFor = nullptr;
  int useForm = 0, anbieterForm = 0, progInfoForm = 0;
  drive<TInfoForm>([&](TInfoForm &hub) {
    EXPECT_EQ(hub.windowTitle(), QStringLiteral("Informationen und Hinweise"));
    EXPECT_EQ(hub.OKButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(hub.AnbButton->accessibleName(), QString::fromUtf8("Informationen für Internet-Anbieter"));
    // Stands in for the real window and must be set before the click; it keeps the address so that
    // the test can tell which main window the hub hands over.
    hub.OpenStatForm = [&](mainwin::TNetForm &net) { statFor = &net; };
    hub.StatButton->click();
    // Each closer is queued just before its own click, so a button that opens the wrong page is
    // not covered by a closer meant for another.
    closeWhenShown<info::TUseForm>(&useForm);
    hub.InfoButton->click();
    closeWhenShown<info::TAnbieterForm>(&anbieterForm);
    hub.AnbButton->click();
    closeWhenShown<info::TProgInfoForm>(&progInfoForm);
    hub.ProgInfoButton->click();
    hub.OKButton->click();
  });
  form->InfoButton->click();
  EXPECT_EQ(statFor, form.get());
  EXPECT_EQ(std::vector<int>({useForm, anbieterForm, progInfoForm}), std::vector<int>({1, 1, 1}));

  int hubs = 0;
  closeWhenShown<TInfoForm>(&hubs);
  form->Informationen1->trigger();
  EXPECT_EQ(hubs, 1);
  EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(InfoCommandsTest, AboutBoxOpensFromTheMenuAndTheLogo) {
  start();
  QStringList shown;
  // Two drivers are queued in advance, one for the menu command and one for the click on the logo.
  for (int i = 0; i < 2; ++i)
    drive<TAboutBox>([&](TAboutBox &box) {
      shown = {box.windowTitle(),         box.ProductName->text(),    box.Version->text(),
               box.Copyright->text(),     box.EmailLabel->text(),     box.EmailAddress->text(),
               box.InternetLabel->text(), box.InternetAddress->text()};
      box.OKButton->click();
    });
  const QStringList expected{QStringLiteral("Copyright"),    QStringLiteral("Produktname: Linkorb"),
                             QStringLiteral("Version: 1.3"), platform::fromAnsi(catalog::publisher::RightsLine),
                             QStringLiteral("E-Mail:"),      platform::fromAnsi(catalog::publisher::Email),
                             QStringLiteral("Homepage:"),    platform::fromAnsi(catalog::publisher::Homepage)};
  form->About1->trigger();
  EXPECT_EQ(shown, expected);
  // Emptied so that the second comparison cannot pass on the texts left by the menu's box.
  shown.clear();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The button state of a release no longer holds the released button, hence NoButton here and
  // LeftButton in the press.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(form->NetLogo, &press);
  QCoreApplication::sendEvent(form->NetLogo, &release);
  EXPECT_EQ(shown, expected);
}

// The hub and each page it opens: Enter presses the focused picture or OK button.
TEST_F(InfoCommandsTest, EnterPressesTheFocusedButtonOnTheHubAndItsPages) {
  program.write("NETINFO.TXT", crlf({"[Eins]", "Text"}));
  program.write("PROGINFO.TXT", crlf({"Programme"}));
  start();
  drive<TInfoForm>([](TInfoForm &hub) {
    for (QPushButton *page : {hub.InfoButton, hub.AnbButton, hub.ProgInfoButton}) {
      // Takes any QDialog, so one driver serves three page types; the object name tells in a
      // failure which page it was.
      platform::ModalRunner::pushDriver(
          [](QDialog &d) { EXPECT_EQ(enterMisses(d), QStringList()) << d.objectName().toStdString(); });
      page->click();
    }
    EXPECT_EQ(enterMisses(hub), QStringList());
  });
  form->InfoButton->click();
  drive<TAboutBox>([](TAboutBox &box) { EXPECT_EQ(enterMisses(box), QStringList()); });
  form->About1->trigger();
}
