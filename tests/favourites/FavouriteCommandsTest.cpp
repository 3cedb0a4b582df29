// The favourite commands of the main window with their dialogs, worked through the real
// controls; checked on the result list, the selection box and the saved catalogue.
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include "favourites/gui/TDelPrivForm.h"
#include "favourites/gui/TPrivAddForm.h"
#include "favourites/gui/TPrivChangeForm.h"
#include "platform/gui/Help.h"
#include "search/SearchCriteria.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;
using favourites::TDelPrivForm;
using favourites::TPrivAddForm;
using favourites::TPrivChangeForm;
using platform::ModalRunner;

namespace {
// The list starts as Standard 2, Web 3, Webseiten 1 (sorted mode ended with Atlas).
const std::vector<ProviderEntry> Catalogue = {
    {"Amazon", "http://amazon.de", "EK", "D", "", "", "Standard"},
    {"Atlas", "http://atlas.de", "EK", "D", "", "", "Standard Web"},
    {"Aurora", "http://aurora.de", "EK", "D", "", "", ""},
    {"Bahn", "http://bahn.de", "EK", "D", "", "", "Webseiten Web"},
    {"Zoo", "http://zoo.de", "EK", "D", "", "", "Web"},
};

QStringList items(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

}  // namespace

class FavouriteCommandsTest : public MainWindowTest {
 protected:
  // The catalogue has to be on disk before the program starts, because the profile list and its
  // counts are built from it at the start.
  void SetUp() override {
    writeCatalog(Catalogue);
    start();
  }
  void TearDown() override {
    expectEveryDialogDriven();
    EXPECT_EQ(indexBreach(), "");
  }

  // "Name: Profiles" of every record in the saved catalogue.
  QStringList savedProfiles() {
    // Saves first, so the lines below show the rows as they are now. Calling this helper therefore
    // changes the file on disk.
    form->Datenbankspeichern1Click();
    QStringList out;
    QString name;
    for (const QString &line : platform::fromAnsi(program.read("NETLISTE.TXT")).split(QStringLiteral("\r\n"))) {
      // Relies on the order of tags in a saved record: the N: line comes before the P: line, so
      // the name is known when the profiles are reached.
      if (line.startsWith(QStringLiteral("N:"))) name = line.mid(2);
      if (line.startsWith(QStringLiteral("P:"))) out << name + QStringLiteral(": ") + line.mid(2);
    }
    return out;
  }
  // Gives entries such as "Web 3" in the list's own order, so a comparison checks names, counts
  // and positions at once.
  QStringList profileList() const {
    QStringList out;
    for (const auto &p : form->ProfileList.entries())
      out << platform::fromAnsi(p.name) + QStringLiteral(" ") + QString::number(p.count);
    return out;
  }
  // The criterion comes first, since the selection box is searched for the name only after it has
  // been switched to the profiles. A name not found gives index -1, which the check on the current
  // text reports. That check leaves only this helper; the calling test runs on.
  void showProfile(const char *name) {
    chooseCriterion(CritFavourites);
    chooseSelection(form->ComboBox2->findText(QString::fromLatin1(name)));
    ASSERT_EQ(form->ComboBox2->currentText(), QString::fromLatin1(name));
  }
  // Static, so that the drivers can call it without capturing the test.
  static void addTo(TPrivAddForm &d, const QString &name) {
    d.PrivFavName->setText(name);
    d.OKButton->click();
  }
};

TEST_F(FavouriteCommandsTest, AddsTheSelectedProviderToANewProfile) {
  ASSERT_EQ(listLines(), (QStringList{"Amazon", "Atlas", "Aurora"}));
  form->SelectLine(1);
  // The driver is queued before the click because the dialog is modal: click() returns only when
  // the dialog has closed, and by then nothing could operate it.
  drive<TPrivAddForm>([](TPrivAddForm &d) {
    EXPECT_EQ(d.PrivFavName->text(), "Standard");
    EXPECT_EQ(items(d.PrivFavList), (QStringList{"Standard", "Web", "Webseiten"}));
    addTo(d, "Reisen");
  });
  form->PersAddButton->click();
  // Reisen goes to the end and not between Standard and Web, since sorted mode is over by the time
  // the catalogue has been read.
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Webseiten 1", "Reisen 1"}));
  EXPECT_EQ(listLines(), (QStringList{"Amazon", "Atlas", "Aurora"}));  // not refreshed

  showProfile("Reisen");
  EXPECT_EQ(selectionEntries(), (QStringList{"Standard", "Web", "Webseiten", "Reisen"}));
  EXPECT_EQ(listLines(), QStringList{"Atlas"});
  // The addition puts a blank behind the new name, which is why only the changed record ends in
  // one.
  EXPECT_EQ(savedProfiles(), (QStringList{"Amazon: Standard", "Atlas: Standard Web Reisen ",
                                          "Aurora: ", "Bahn: Webseiten Web", "Zoo: Web"}));
}

TEST_F(FavouriteCommandsTest, AddsEveryListedProviderAndSkipsThoseThatHoldTheName) {
  // The command for all listed providers also insists on a selected line, though it does not
  // matter which.
  form->SelectLine(2);
  drive<TPrivAddForm>([](TPrivAddForm &d) { addTo(d, "Reisen"); });
  form->PersAllButton->click();
  // Chosen from the list: Atlas holds Web already and is neither changed nor counted.
  drive<TPrivAddForm>([](TPrivAddForm &d) {
    chooseInBox(d.PrivFavList, d.PrivFavList->findText("Web"));
    EXPECT_EQ(d.PrivFavName->text(), "Web");
    d.OKButton->click();
  });
  form->PersAll1->trigger();
  // Reisen counts the three listed providers. Web rises from 3 to 5 through Amazon and Aurora
  // only; Bahn and Zoo are not listed and so are not touched.
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 5", "Webseiten 1", "Reisen 3"}));
  showProfile("Reisen");
  EXPECT_EQ(listLines(), (QStringList{"Amazon", "Atlas", "Aurora"}));
  EXPECT_EQ(savedProfiles(), (QStringList{"Amazon: Standard Reisen Web ", "Atlas: Standard Web Reisen ",
                                          "Aurora: Reisen Web ", "Bahn: Webseiten Web", "Zoo: Web"}));
}

TEST_F(FavouriteCommandsTest, AddingNeedsASelectedProvider) {
  form->SelectLine(-1);
  // No driver is queued for either command, as both must give their message before a dialog opens.
  // The expected list holds the same text twice, once for each command.
  form->PersAddButtonClick();
  form->PersAllButtonClick();
  EXPECT_EQ(messages.texts(), (QStringList(2, QString::fromUtf8("Bitte zuerst einen Anbieter auswählen"))));
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Webseiten 1"}));
}

TEST_F(FavouriteCommandsTest, TheReusedAddDialogRefusesBadNamesAndStartsAfreshEachTime) {
  form->SelectLine(2);
  drive<TPrivAddForm>([this](TPrivAddForm &d) {
    d.HelpButton->click();
    EXPECT_EQ(helpShownAtTop(), "Thema 4");
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(helpWindowTakesClicks()) << "the open dialog must not block the help window";
    // The main window stays blocked: a click on the first line selects nothing.
    QPoint line0 = form->ListBox1->visualRect(form->ResultModel->index(0)).center();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->ListBox1->viewport()->mapTo(form.get(), line0));
    EXPECT_EQ(form->SelectedLine(), 2);
    // Two characters are one short of the minimum of three, so the name is refused with a message
    // and no profile arises.
    addTo(d, "Ab");
    EXPECT_FALSE(d.isVisible());  // closes also after a refused name
  });
  form->PersAddButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Bitte einen mindestens dreistelligen Namen wählen")});
  // The form keeps the dialog after it has closed. The pointer is remembered to show that the next
  // call brings up the same object, whose name field must nevertheless start with Standard and not
  // with the "Ab" typed before.
  QDialog *first = form->PrivAddForm.get();
  drive<TPrivAddForm>([first](TPrivAddForm &d) {
    EXPECT_EQ(&d, first);
    EXPECT_EQ(d.PrivFavName->text(), "Standard");
    d.PrivFavName->setText("Reisen");
    d.CloseButton->click();
  });
  // This run typed a valid name but left by the close button, so neither Aurora's record nor the
  // profile list may show Reisen.
  form->PersAddButtonClick();
  EXPECT_EQ(savedProfiles()[2], "Aurora: ");
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Webseiten 1"}));
}

TEST_F(FavouriteCommandsTest, AnAdditionBeyond255CharactersIsRefusedForThatProvider) {
  // The loop stops at 23 names of 11 characters, 253 in all, since 22 names give 242 and are still
  // below 245. With "P:" the line has exactly 255 characters and is read whole.
  std::string longValue;
  while (longValue.size() < 245) longValue += "Abcdefghij ";  // 11 per name
  std::vector<ProviderEntry> entries = Catalogue;
  entries[0].Profiles = longValue;  // 253 characters: " Reisen " does not fit
  writeCatalog(entries);
  // SetUp has already started the program with the usual catalogue, so it must be taken down and
  // started again to read the new one.
  form.reset();
  start();
  form->SelectLine(0);
  drive<TPrivAddForm>([](TPrivAddForm &d) { addTo(d, "Reisen"); });
  form->PersAllButtonClick();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(
                                  "Der Anbieter Amazon kann nicht in das Profil Reisen aufgenommen werden, weil seine "
                                  "Liste der Profile dann länger als 255 Zeichen wäre.")});
  QStringList saved = savedProfiles();
  // The refused value loses nothing but its trailing blank, which reading strips: 252 characters
  // remain.
  EXPECT_EQ(saved[0], "Amazon: " + QString::fromStdString(std::string(platform::trimBlanks(longValue))));
  EXPECT_EQ(saved[1], "Atlas: Standard Web Reisen ");
  // One refusal does not end the run through the list: Atlas and Aurora still join, so the new
  // profile at the end counts 2.
  EXPECT_EQ(form->ProfileList.entries().back().count, 2);
}

TEST_F(FavouriteCommandsTest, MessageBoxesShowCatalogueTextAsItStands) {
  std::string longValue;
  while (longValue.size() < 245) longValue += "Abcdefghij ";
  std::vector<ProviderEntry> entries = Catalogue;
  entries[0].Profiles = longValue;
  writeCatalog(entries);
  form.reset();
  start();
  form->SelectLine(0);
  platform::MessageService::clearResponder();  // the real box, as the user sees it
  QString title, shown;
  // Starts with a value other than the expected one, so the test fails if the label is not found.
  Qt::TextFormat format = Qt::AutoText;
  QTimer poll;  // looks for the box once it is up
  poll.setInterval(5);
  // The box runs its own event loop inside the command, so a timer has to look for it. While the
  // add dialog is the active modal widget the cast gives null and the timer tries again.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    title = box->windowTitle();
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
      format = label->textFormat();
      shown = label->text();
    }
    // Pressing a button ends the box; without it the command below would never return.
    box->buttons().first()->click();
  });
  poll.start();
  // The name carries markup, and Amazon's full profile line makes the addition fail, so the name
  // appears in the message. With text detection left on, Qt could take the tag for formatting and
  // not show it.
  drive<TPrivAddForm>([](TPrivAddForm &d) { addTo(d, "<u>Reisen"); });
  form->PersAddButtonClick();
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(shown.contains("in das Profil <u>Reisen aufgenommen")) << shown.toStdString();
}

TEST_F(FavouriteCommandsTest, RemovesTheSelectedProviderFromTheShownProfileInPlace) {
  showProfile("Web");
  ASSERT_EQ(listLines(), (QStringList{"Atlas", "Bahn", "Zoo"}));
  form->SelectLine(1);
  form->PersSubButton->click();
  EXPECT_EQ(messages.texts(),
            QStringList{QString::fromUtf8(
                "Sind Sie sicher, daß der Anbieter aus der Liste privater Favoriten gelöscht werden soll?")});
  EXPECT_EQ(messages.boxes()[0].buttons, platform::MbYes | platform::MbNo);
  EXPECT_EQ(listLines(), (QStringList{"Atlas", "Zoo"}));
  EXPECT_EQ(form->SelectedLine(), 1);
  EXPECT_EQ(detailLines().value(0), "Adresse: http://zoo.de");
  EXPECT_EQ(form->ComboBox2->currentText(), "Web");
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 2", "Webseiten 1"}));

  // The last line: the one before it is selected.
  form->SelectLine(1);
  form->PersSubButtonClick();
  EXPECT_EQ(listLines(), QStringList{"Atlas"});
  EXPECT_EQ(form->SelectedLine(), 0);
  // Names are matched whole: taking Web from "Webseiten Web" leaves Webseiten alone, together with
  // the blank that stood between them.
  EXPECT_EQ(savedProfiles(),
            (QStringList{"Amazon: Standard", "Atlas: Standard Web", "Aurora: ", "Bahn: Webseiten ", "Zoo: "}));
}

TEST_F(FavouriteCommandsTest, RemovingTheLastMemberDropsTheProfileWithoutANewSearch) {
  showProfile("Webseiten");
  ASSERT_EQ(listLines(), QStringList{"Bahn"});
  form->SelectLine(0);
  // The answer No holds for one question only. The second attempt below is answered with yes again
  // and goes through.
  messages.answerNext(platform::MbNo);
  form->PersSubButtonClick();
  EXPECT_EQ(listLines(), QStringList{"Bahn"});
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Webseiten 1"}));

  form->PersSubButtonClick();
  // The count of Webseiten falls from 1 to 0 and the entry disappears, so the selection box has to
  // fall back to Standard.
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3"}));
  EXPECT_EQ(selectionEntries(), (QStringList{"Standard", "Web"}));
  EXPECT_EQ(form->ComboBox2->currentText(), "Standard");
  EXPECT_EQ(listLines(), QStringList());  // Standard has members, but nothing is searched
  EXPECT_EQ(form->SelectedLine(), -1);
  EXPECT_EQ(savedProfiles()[3], "Bahn: Web");
}

TEST_F(FavouriteCommandsTest, KeypadKeysAndTheContextMenuReachTheCommands) {
  form->SelectLine(0);
  QStringList shown;
  // Takes any dialog, notes its name and cancels it, so the test sees which dialog a key or menu
  // item opens without changing data. It is queued anew before each call, as one driver serves one
  // dialog.
  auto record = [&shown](QDialog &d) {
    shown << d.objectName();
    d.reject();
  };
  ModalRunner::pushDriver(record);
  QTest::keyClick(form->ListBox1, Qt::Key_Plus, Qt::KeypadModifier);
  ModalRunner::pushDriver(record);
  form->NetPopupMenuPopup();
  form->PopupItems[5]->trigger();
  EXPECT_EQ(shown, (QStringList{"PrivAddForm", "PrivAddForm"}));

  showProfile("Web");
  // No line is chosen here after showProfile; the new search has selected the first one, so the
  // key removes Atlas.
  QTest::keyClick(form->ListBox1, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(listLines(), (QStringList{"Bahn", "Zoo"}));
  ModalRunner::pushDriver(record);
  form->NetPopupMenuPopup();
  EXPECT_FALSE(form->PopupItems[0]->isVisible());
  form->PopupItems[6]->trigger();
  EXPECT_EQ(shown.last(), "DelPrivForm");
}

TEST_F(FavouriteCommandsTest, DeletesAllFavouritesOfAProfile) {
  showProfile("Web");
  drive<TDelPrivForm>([](TDelPrivForm &d) {
    // The dialog starts at Standard although the main window shows Web, so the profile to delete
    // must be chosen explicitly.
    EXPECT_EQ(d.ComboBox1->currentText(), "Standard");
    EXPECT_EQ(items(d.ComboBox1), (QStringList{"Standard", "Web", "Webseiten"}));
    d.ComboBox1->setCurrentIndex(1);
    d.OKButton->click();
  });
  form->PrivClearButton->click();
  EXPECT_EQ(
      messages.texts(),
      QStringList{QString::fromUtf8("Sind Sie sicher, daß alle privaten Favoriten in Web gelöscht werden sollen?")});
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Warning);
  EXPECT_EQ(selectionEntries(), (QStringList{"Standard", "Webseiten"}));
  EXPECT_EQ(form->ComboBox2->currentText(), "Standard");
  // Unlike the removal of a single last member, deleting a profile searches for Standard, and its
  // two providers are listed at once.
  EXPECT_EQ(listLines(), (QStringList{"Amazon", "Atlas"}));  // searched anew
  EXPECT_EQ(savedProfiles(),
            (QStringList{"Amazon: Standard", "Atlas: Standard ", "Aurora: ", "Bahn: Webseiten ", "Zoo: "}));

  // Standard itself: every provider loses it, the profile stays with count 0.
  drive<TDelPrivForm>([](TDelPrivForm &d) { d.OKButton->click(); });
  form->PrivClearButtonClick();
  // Standard cannot vanish as Web did. It comes back with count 0 and now stands behind Webseiten.
  EXPECT_EQ(profileList(), (QStringList{"Webseiten 1", "Standard 0"}));
  EXPECT_EQ(listLines(), QStringList());
  EXPECT_EQ(savedProfiles(), (QStringList{"Amazon: ", "Atlas: ", "Aurora: ", "Bahn: Webseiten ", "Zoo: "}));
}

TEST_F(FavouriteCommandsTest, DeclinedOrCancelledDeleteChangesNothing) {
  showProfile("Web");
  // The first run gets as far as the question and is answered No; the second is closed in the
  // dialog and never asks. Both must leave the view, the counts and the selection as they were.
  messages.answerNext(platform::MbNo);
  drive<TDelPrivForm>([](TDelPrivForm &d) {
    d.ComboBox1->setCurrentIndex(1);
    d.OKButton->click();
  });
  form->PrivClearButtonClick();
  drive<TDelPrivForm>([](TDelPrivForm &d) { d.CloseButton->click(); });
  form->PrivClearButtonClick();
  EXPECT_TRUE(form->DialogCancelled);
  EXPECT_EQ(form->ComboBox2->currentText(), "Web");
  EXPECT_EQ(listLines(), (QStringList{"Atlas", "Bahn", "Zoo"}));
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Webseiten 1"}));
}

TEST_F(FavouriteCommandsTest, RenamesAProfileAndMergesOntoAnExistingOne) {
  showProfile("Web");
  drive<TPrivChangeForm>([](TPrivChangeForm &d) {
    EXPECT_EQ(d.PrivFavName->text(), "Standard");
    EXPECT_EQ(d.OldProfileName, "Standard");
    chooseInBox(d.PrivFavList, 2);
    EXPECT_EQ(d.PrivFavName->text(), "Webseiten");
    d.PrivFavName->setText("Reisen");
    d.OKButton->click();
    EXPECT_TRUE(d.isVisible());
    // The renamed profile keeps its place in the list, and the dialog stays open for a further
    // rename.
    EXPECT_EQ(items(d.PrivFavList), (QStringList{"Standard", "Web", "Reisen"}));
    EXPECT_EQ(d.PrivFavList->currentText(), "Reisen");
    // Onto the existing Reisen: Bahn, now "Web Reisen", holds Reisen twice.
    chooseInBox(d.PrivFavList, 1);
    d.PrivFavName->setText("Reisen");
    d.OKButton->click();
    EXPECT_EQ(items(d.PrivFavList), (QStringList{"Standard", "Reisen"}));
    d.CloseButton->click();
  });
  form->PrivFavoritenKategorienamendern1->trigger();
  // The counts are added: 3 from Web and 1 from the former Webseiten make 4, though only three
  // providers are members, because Bahn counts twice.
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Reisen 4"}));
  EXPECT_EQ(form->ComboBox2->currentText(), "Standard");
  EXPECT_EQ(listLines(), (QStringList{"Amazon", "Atlas"}));
  showProfile("Reisen");
  // A provider that holds the name twice is still listed once.
  EXPECT_EQ(listLines(), (QStringList{"Atlas", "Bahn", "Zoo"}));
  EXPECT_EQ(savedProfiles(), (QStringList{"Amazon: Standard", "Atlas: Standard Reisen",
                                          "Aurora: ", "Bahn: Reisen Reisen", "Zoo: Reisen"}));
}

TEST_F(FavouriteCommandsTest, RenameRefusalsLeaveTheDialogOpen) {
  drive<TPrivChangeForm>([](TPrivChangeForm &d) {
    d.PrivFavName->setText("Neuer Name");
    d.OKButton->click();
    // A name with a blank is refused and left in the field for correction, whereas the refusal to
    // rename Standard below puts the old name back.
    EXPECT_EQ(d.PrivFavName->text(), "Neuer Name");
    d.PrivFavName->setText("Reisen");
    d.OKButton->click();  // the old name is still Standard
    EXPECT_EQ(d.PrivFavName->text(), "Standard");
    EXPECT_TRUE(d.isVisible());
    // After a rename, another name without choosing again renames nothing.
    chooseInBox(d.PrivFavList, 2);
    d.PrivFavName->setText("Reisen");
    d.OKButton->click();
    d.PrivFavName->setText("Ferien");
    d.OKButton->click();
    // The old name is still Webseiten, which no longer exists after the first rename, so Ferien
    // has nothing to replace. This gives no message either: only the two refusals are reported.
    EXPECT_EQ(d.OldProfileName, "Webseiten");
    EXPECT_EQ(d.PrivFavList->currentText(), "Standard");
    d.reject();
  });
  form->PrivFavoritenKategorienamendern1Click();
  EXPECT_EQ(messages.texts(),
            (QStringList{"Bitte keine Leerzeichen verwenden.",
                         "Die Bezeichnung der Kategorie \"Standard\" kann nicht ge\u00e4ndert werden."}));
  EXPECT_EQ(profileList(), (QStringList{"Standard 2", "Web 3", "Reisen 1"}));
  EXPECT_EQ(listLines(), (QStringList{"Amazon", "Atlas", "Aurora"}));  // A.. is not searched anew
}

// "P:" and the value make a line of at most 255 characters: what fits comes back whole at
// the next start, what would not fit is refused, by the addition and by the rename.
TEST_F(FavouriteCommandsTest, AProfileLineOfAtMost255CharactersComesBackWholeAtTheNextStart) {
  struct Case {
    const char *name;
    std::string value;  // Amazon's Profiles before
    bool rename;        // rename Abc to the profile, else add it
    std::string profile;
    bool fits;
  } cases[] = {
      {"an addition to a line of 255", std::string(245, 'x'), false, "Reisen", true},
      {"an addition to a line of 256", std::string(246, 'x'), false, "Reisen", false},
      {"a rename to a line of 255", std::string(246, 'x') + " Abc", true, "Abcdef", true},
      {"a rename to a line of 256", std::string(246, 'x') + " Abc", true, "Abcdefg", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ProviderEntry> entries = Catalogue;
    entries[0].Profiles = c.value;
    writeCatalog(entries);
    form.reset();
    start();
    // Messages gather over the whole test, so those of the case before must go or the number of
    // boxes below would be wrong.
    messages.clear();
    if (c.rename) {
      drive<TPrivChangeForm>([&c](TPrivChangeForm &d) {
        chooseInBox(d.PrivFavList, d.PrivFavList->findText(QStringLiteral("Abc")));
        d.PrivFavName->setText(QString::fromStdString(c.profile));
        d.OKButton->click();
        // A rename leaves the dialog open whether it succeeds or not, so it has to be closed for
        // the command to return.
        d.CloseButton->click();
      });
      form->PrivFavoritenKategorienamendern1Click();
    } else {
      form->SelectLine(0);
      drive<TPrivAddForm>([&c](TPrivAddForm &d) { addTo(d, QString::fromStdString(c.profile)); });
      form->PersAddButtonClick();
    }
    EXPECT_EQ(messages.boxes().size(), c.fits ? 0u : 1u);
    ASSERT_TRUE(exitProgram());
    form.reset();
    start();
    std::string after(form->Catalog.get(0, catalog::Field::Profiles));
    if (c.fits) {
      // The value must end exactly with the profile's name. A line cut at the limit would lose
      // letters here and also enter a shortened name in the profile list.
      EXPECT_EQ(after.substr(after.size() - c.profile.size()), c.profile);
      EXPECT_GE(form->ProfileList.indexOf(c.profile), 0);
    } else {
      EXPECT_EQ(after, c.value);
    }
  }
}

TEST_F(FavouriteCommandsTest, ChoosingTheShownProfileAgainTakesItsName) {
  form->SelectLine(2);
  drive<TPrivAddForm>([](TPrivAddForm &d) {
    ASSERT_EQ(d.PrivFavList->currentText(), "Standard");
    d.PrivFavName->setText("Ferien");
    // Index 0 is already the current one, so Qt reports no change of index; the choice itself has
    // to set the name.
    chooseInBox(d.PrivFavList, 0);
    EXPECT_EQ(d.PrivFavName->text(), "Standard") << "the typed name gives way to the chosen one";
    d.OKButton->click();
  });
  form->PersAddButtonClick();
  EXPECT_EQ(profileList(), (QStringList{"Standard 3", "Web 3", "Webseiten 1"}));

  // A second rename of the profile that the first one made, chosen again in the list.
  drive<TPrivChangeForm>([](TPrivChangeForm &d) {
    chooseInBox(d.PrivFavList, d.PrivFavList->findText("Webseiten"));
    d.PrivFavName->setText("Reisen");
    d.OKButton->click();
    ASSERT_EQ(d.PrivFavList->currentText(), "Reisen");
    chooseInBox(d.PrivFavList, d.PrivFavList->currentIndex());
    // Choosing the renamed profile again makes it the old name of the next rename. Without this
    // step a second rename finds nothing to change.
    EXPECT_EQ(d.OldProfileName, "Reisen");
    d.PrivFavName->setText("Ferien");
    d.OKButton->click();
    EXPECT_EQ(d.PrivFavList->currentText(), "Ferien");
    d.CloseButton->click();
  });
  form->PrivFavoritenKategorienamendern1Click();
  EXPECT_EQ(profileList(), (QStringList{"Standard 3", "Web 3", "Ferien 1"}));
  // A rename takes the old name out and puts the new one at the end of the value, so "Webseiten
  // Web" has turned round, while the profile list keeps the position.
  EXPECT_EQ(savedProfiles()[3], "Bahn: Web Ferien");
}

TEST_F(FavouriteCommandsTest, EnterPressesTheFocusedButtonInEachProfileDialog) {
  form->SelectLine(1);
  drive<TPrivAddForm>([](TPrivAddForm &d) {
    // An empty list means that no button failed to react to Enter while it had the focus.
    EXPECT_EQ(enterMisses(d), QStringList());
    d.hide();
  });
  form->PersAddButton->click();
  showProfile("Web");
  drive<TDelPrivForm>([](TDelPrivForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->PrivClearButton->click();
  drive<TPrivChangeForm>([](TPrivChangeForm &d) { EXPECT_EQ(enterMisses(d), QStringList()); });
  form->PrivFavoritenKategorienamendern1->trigger();
}
