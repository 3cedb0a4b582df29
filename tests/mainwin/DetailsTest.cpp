#include "support/MainWindowFixture.h"

#include "mainwin/SearchCriteria.h"

#include <QMenu>
#include <QTest>

using namespace testing_support;
using namespace mainwin;
using catalog::ProviderEntry;

class DetailsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    writeCatalog({{"Alpha", "http://alpha.de", "RE", "D", "Erstes Info", "5 EUR", "Standard"},
                  {"Anton", "http://anton.de", "RE", "DE", "", "", ""},
                  {"Axel", "http://axel.de", "RE", "X", "", "", ""}});
    writeCategories({"[Sprache]", "1=Deutsch;D", "2=Xanadu;X", "3=Auch X;X"});
    start();
  }
};

TEST_F(DetailsTest, PanelShowsTheSelectedProvider) {
  EXPECT_EQ(detailLines(), (QStringList{QStringLiteral("Adresse: http://alpha.de"), QStringLiteral("Sprache: Deutsch"),
                                        QString::fromUtf8("Gebühr : 5 EUR"), QStringLiteral("Infos  : Erstes Info")}));
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(form->SelectedLine(), 1);
  EXPECT_EQ(detailLines()[1], QStringLiteral("Sprache: ")) << "'DE' is no code of the table";
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  EXPECT_EQ(detailLines()[1], QStringLiteral("Sprache: Auch X")) << "the later of two equal codes wins";
}

TEST_F(DetailsTest, ContextMenuShowsTheEntriesOfTheCriterion) {
  auto visible = [this] {
    form->NetPopupMenuPopup();
    std::vector<bool> v;
    for (QAction *a : form->PopupItems) v.push_back(a->isVisible());
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, true, true, true, true, false, true, true}));
  chooseCriterion(CritFavourites);
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true, true, true, false, true, true, true}));
  EXPECT_EQ(form->PopupItems[6]->text(), QString::fromUtf8("Alle &priv. Favoriten löschen"));
}

TEST_F(DetailsTest, LeftClickSelectsAndShowsRightButtonLeavesTheSelection) {
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  QRect first = form->ListBox1->visualRect(form->ResultModel->index(0));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::RightButton, {}, first.center());
  EXPECT_EQ(form->SelectedLine(), 1);
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(form->SelectedLine(), 0);
  EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://alpha.de")) << "a click shows the details";
  QRect third = form->ListBox1->visualRect(form->ResultModel->index(2));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://axel.de"));
}

TEST_F(DetailsTest, MainKeyboardPlusOpensNoFavouriteDialog) {
  QTest::keyClick(form->ListBox1, Qt::Key_Plus);
  EXPECT_TRUE(platform::ModalRunner::undrivenDialogs().isEmpty());
  QTest::keyClick(form->ListBox1, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(platform::ModalRunner::undrivenDialogs(), QStringList{QStringLiteral("PrivAddForm")})
      << "the keypad's + opens the add dialog";
}

TEST_F(DetailsTest, NoMouseClickTakesTheSelectionAway) {
  form->resize(form->width(), 600);
  QCoreApplication::processEvents();
  QTest::keyClick(form->ListBox1, Qt::Key_Down);
  ASSERT_EQ(form->SelectedLine(), 1);
  QRect last = form->ListBox1->visualRect(form->ResultModel->index(2));
  QPoint belowTheLines(last.center().x(), last.bottom() + 2 * last.height());
  ASSERT_LT(belowTheLines.y(), form->ListBox1->viewport()->height());
  QRect second = form->ListBox1->visualRect(form->ResultModel->index(1));
  struct Case {
    const char *what;
    QPoint at;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"click below the last line", belowTheLines, {}},
      {"Ctrl+click below the last line", belowTheLines, Qt::ControlModifier},
      {"Ctrl+click on the selected line", second.center(), Qt::ControlModifier},
  };
  for (const Case &c : cases) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, c.modifiers, c.at);
    EXPECT_EQ(form->SelectedLine(), 1) << c.what;
    EXPECT_EQ(detailLines().value(0), QStringLiteral("Adresse: http://anton.de")) << c.what;
  }
}
