// The two letter forms, opened as the information pages open them, worked through their
// controls and printed to PDF.
#include "PdfText.h"
#include "catalog/Publisher.h"
#include "platform/Ansi.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/Printer.h"
#include "print/gui/LetterForms.h"
#include "print/gui/ProviderLetters.h"
#include "support/EnterKeys.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

using namespace testing_support;
using platform::ModalRunner;
using print::TAnbRegForm;
using print::TWerbeForm;

namespace {

// Decodes the ANSI letterhead constants so that they compare with the UTF-8 text read back from
// the PDF.
QString publisher(std::string_view line) { return platform::fromAnsi(line); }

// Sends print output to a PDF in a temporary directory that lives as long as one test. A test
// queues a driver for a form, then calls the form's Show function; the driver works the controls
// while the modal form runs, and the test checks the PDF and the recorded messages afterwards.
class LetterFormsTest : public ::testing::Test {
 protected:
  // Must stay declared before pdf, whose initializer asks it for a path; members are initialized
  // in order of declaration.
  QTemporaryDir dir;
  MessageRecorder messages;
  QString pdf = dir.filePath(QStringLiteral("letter.pdf"));
  LetterFormsTest() {
    ModalRunner::enableTestMode();
    // The printer is shared by the whole process and the directory changes with each test, so the
    // target has to be set anew here.
    platform::Printer::current().setTarget(QStringLiteral("pdf:") + pdf);
  }
  // The expectations sit inside drivers, so a form that never opened would skip them in silence;
  // hence this check after each test body.
  ~LetterFormsTest() override { expectEveryDialogDriven(); }
};
}  // namespace

TEST_F(LetterFormsTest, TheRegistrationLetterPrintsTheTypedDataAndTheFormStaysOpen) {
  // Filled inside the driver and compared after the form has closed, so they must outlive the Show
  // call.
  QStringList first, second;
  drive<TAnbRegForm>([&](TAnbRegForm &f) {
    EXPECT_EQ(f.windowTitle(), "Internet-Registrierungsformular");
    EXPECT_EQ(f.HeaderLabel->text(), "Sehr geehrter Internet-Anbieter!");
    EXPECT_EQ(f.InfoPanel->text(), "Info:");
    EXPECT_EQ(f.NameEdit->width(), 450);
    EXPECT_EQ(f.LandEdit->width(), 250);
    EXPECT_EQ(f.GebuehrPanel->y(), f.GebuehrEdit->y());
    // The form ends 10 pixels to the right of the name field.
    EXPECT_EQ(f.width(), f.NameEdit->x() + f.NameEdit->width() + 10);
    f.NameEdit->setText(QString::fromUtf8("Bäckerei Müller"));
    f.URLEdit->setText(QStringLiteral("http://baecker.de"));
    f.InfoEdit->setText(QStringLiteral("Brot"));
    f.PrintButton->click();
    // Has to be read before the next click, which prints to the same path.
    first = pdfLines(pdf, QStringLiteral("-raw"));
    f.PrintButton->click();
    second = pdfLines(pdf, QStringLiteral("-raw"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.NameEdit->text(), QString::fromUtf8("Bäckerei Müller"));
    f.CancelButton->click();
    EXPECT_FALSE(f.isVisible());
  });
  print::ShowAnbRegForm(nullptr);
  // Fields left empty still print their labels, here Branche(n), Sprache / Land and Gebühren;
  // pdfLines trims the blank that may follow them.
  EXPECT_EQ(first,
            (QStringList{"I n t e r n e t - R e g i s t r i e r u n g", "An", publisher(catalog::publisher::NameLine),
                         publisher(catalog::publisher::StreetLine), publisher(catalog::publisher::TownLine),
                         "Ich bitte um Aufname meines Internet-Angebotes in das Programm Linkorb.",
                         "Meine Daten sind wie folgt:", QString::fromUtf8("Name/Titel: Bäckerei Müller"),
                         "Adresse (URL): http://baecker.de", "Branche(n):", "Sprache / Land:", "Infos: Brot",
                         QString::fromUtf8("Gebühren:"), "Datum/Unterschrift: ____________________________________"}));
  // Equal texts show that the first print changed neither the fields nor the form's ability to
  // print again.
  EXPECT_EQ(second, first);
  EXPECT_TRUE(embeddedFonts(pdf).contains(QStringLiteral("LiberationSans")))
      << embeddedFonts(pdf).join(' ').toStdString();
  EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(LetterFormsTest, TheRequestFormNamesTheFirstEmptyFieldAndPrintsOnlyWhenAllHoldText) {
  drive<TWerbeForm>([&](TWerbeForm &f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Bestellschein für Werbeunterlagen"));
    EXPECT_EQ(f.PLZEdit->width(), 100);
    f.PrintButton->click();
    // A single blank counts as text: the second click gets past the name and stops at the street.
    f.NameEdit->setText(QStringLiteral(" "));
    f.VornameEdit->setText(QStringLiteral("Anna"));
    f.PLZEdit->setText(QStringLiteral("12345"));
    f.PrintButton->click();
    f.StrasseEdit->setText(QStringLiteral("Weg 1"));
    f.PrintButton->click();
    // Three clicks so far, each refused with a message, so no file may exist yet.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(f.isVisible());
    f.OrtEdit->setText(QStringLiteral("Ort"));
    f.PrintButton->click();
    f.CancelButton->click();
  });
  print::ShowWerbeForm(nullptr);
  // Four clicks give three messages, in the order of the clicks; the fourth one prints.
  EXPECT_EQ(messages.texts(),
            QString::fromUtf8("Bitte Namen eingeben|Bitte Straße eingeben|Bitte Ort eingeben").split(QLatin1Char('|')));
  for (const auto &box : messages.boxes()) EXPECT_EQ(box.type, platform::MsgType::Information);
  // The name is one blank, so the name line comes out as ", Anna" once trimmed. Postal code and
  // town share the last line.
  EXPECT_EQ(pdfLines(pdf, QStringLiteral("-raw")),
            (QStringList{
                "B e s t e l l s c h e i n", "An", publisher(catalog::publisher::NameLine),
                publisher(catalog::publisher::StreetLine), publisher(catalog::publisher::TownLine),
                QString::fromUtf8("Ich interessiere mich für eine Werbefläche auf der Begrüßungsseite von Linkorb."),
                "Bitte senden Sie weitergehende Informationen an folgende Adresse:", ", Anna", "Weg 1", "12345 Ort"}));
}

TEST_F(LetterFormsTest, NoPrinterShowsTheErrorAndPrintsNothing) {
  // The folder "missing" is never created, so the PDF cannot be opened for writing.
  platform::Printer::current().setTarget(
      dir.filePath(QStringLiteral("missing/letter.pdf")).prepend(QStringLiteral("pdf:")));
  drive<TAnbRegForm>([](TAnbRegForm &f) {
    f.PrintButton->click();
    EXPECT_TRUE(f.isVisible());
    f.CancelButton->click();
  });
  print::ShowAnbRegForm(nullptr);
  // Stops the test here if the count is wrong, because the next lines index the first box.
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].type, platform::MsgType::Error);
  EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Kann nicht nach "))) << messages.texts()[0].toStdString();
}

// Both forms: Enter presses the focused picture button, and "&Drucken" shows the printer of
// the main window's print button.
TEST_F(LetterFormsTest, EnterPressesTheFocusedButtonAndDruckenShowsAPrinter) {
  const QImage printer = QIcon(QStringLiteral(":/icons/print.png")).pixmap(24, 24).toImage();
  // A missing resource would give a null image, which equals the null image of a button without an
  // icon, and the comparison below would prove nothing.
  ASSERT_FALSE(printer.isNull());
  // Takes the common base class, so one check serves both forms.
  auto check = [&](print::LetterFormBase &form) {
    EXPECT_EQ(form.PrintButton->icon().pixmap(24, 24).toImage(), printer);
    EXPECT_EQ(enterMisses(form), QStringList());
  };
  drive<TAnbRegForm>(check);
  print::ShowAnbRegForm(nullptr);
  drive<TWerbeForm>(check);
  print::ShowWerbeForm(nullptr);
}
