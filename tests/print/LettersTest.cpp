// The two letters to the publisher and the check of the request form.
#include "print/Letters.h"

#include "RecordingSink.h"
#include "catalog/Publisher.h"

#include <gtest/gtest.h>

using namespace print;
using Lines = std::vector<std::string>;

namespace {
// The left indent of ten blanks, which the expected letters carry on their text lines but not on
// their empty ones.
const std::string I(10, ' ');
Lines blank(int n) { return Lines(std::size_t(n)); }
// Takes the left side by value, so a shared block such as head can be used in several sums without
// being changed.
Lines operator+(Lines a, const Lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Street and town are separated by an empty line, which the comparison with a printed PDF cannot
// show because pdfLines() drops it.
Lines addressee() {
  namespace pub = catalog::publisher;
  return {I + "An", I + std::string(pub::NameLine), I + std::string(pub::StreetLine), "",
          I + std::string(pub::TownLine)};
}
}  // namespace

TEST(Letters, RegistrationLetterWithEmptyAndFilledFields) {
  // The part before the fields is 3 + 1 + 5 + 5 + 4 + 3 = 21 lines. Six field lines and the four
  // of the tail make 31 in all.
  const Lines head = blank(3) + Lines{I + "I n t e r n e t - R e g i s t r i e r u n g"} + blank(5) + addressee() +
                     blank(4) +
                     Lines{I + "Ich bitte um Aufname meines Internet-Angebotes in das Programm Linkorb.",
                           I + "Meine Daten sind wie folgt:", ""};
  const Lines tail = blank(3) + Lines{I + "Datum/Unterschrift:  ____________________________________"};
  // An empty field keeps its line and the blank after the colon, so the letter has the same number
  // of lines whatever was typed.
  const Lines emptyFields = head + Lines{I + "Name/Titel: ",     I + "Adresse (URL): ", I + "Branche(n): ",
                                         I + "Sprache / Land: ", I + "Infos: ",         I + "Geb\xFChren: "} +
                            tail;
  EXPECT_EQ(RegistrationLetter({}), emptyFields);
  // Longer than a printed line, yet it stays one string: the letter text is not wrapped here, as
  // breaking to the paper width belongs to the line device.
  const std::string longInfo(300, 'i');
  const Lines filled = head +
                       Lines{I + "Name/Titel: M\xFCller", I + "Adresse (URL): http://m.de", I + "Branche(n): EK",
                             I + "Sprache / Land: D",     I + "Infos: " + longInfo,         I + "Geb\xFChren:  "} +
                       tail;
  // The last field is one blank, so its line ends in two: values are inserted untrimmed.
  EXPECT_EQ(RegistrationLetter({"M\xFCller", "http://m.de", "EK", "D", longInfo, " "}), filled);
}

TEST(Letters, RequestLetter) {
  // The literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\xDF" directly before "e" would be read as one longer number.
  const Lines expected = blank(4) + Lines{I + "B e s t e l l s c h e i n"} + blank(5) + addressee() + blank(5) +
                         Lines{I +
                               "Ich interessiere mich f\xFCr eine Werbefl\xE4"
                               "che auf der Begr\xFC\xDF"
                               "ungsseite von Linkorb."} +
                         blank(2) + Lines{I + "Bitte senden Sie weitergehende Informationen an folgende Adresse:", ""} +
                         Lines{I + "Meier, Anna",
                               I + "Hauptstra\xDF"
                                   "e 1",
                               "", I + "12345 Ort", ""};
  EXPECT_EQ(WerbeLetter({"Meier", "Anna",
                         "Hauptstra\xDF"
                         "e 1",
                         "12345", "Ort"}),
            expected);
}

TEST(Letters, TheRequestFormNamesTheFirstEmptyField) {
  // The order of the members is surname, first name, street, postcode, town, and the first empty
  // one decides the message.
  const WerbeData full{"Meier", "Anna", "Weg 1", "12345", "Ort"};
  struct Case {
    WerbeData data;
    std::string message;
  } cases[] = {
      {{}, "Bitte Namen eingeben"},
      {{"Meier", "", "", "", ""}, "Bitte Vornamen eingeben"},
      {{"Meier", "Anna", "", "12345", ""},
       "Bitte Stra\xDF"
       "e eingeben"},
      {{"Meier", "Anna", "Weg 1", "", "Ort"}, "Bitte Postleitzahl eingeben"},
      {{"Meier", "Anna", "Weg 1", "12345", ""}, "Bitte Ort eingeben"},
      {{" ", " ", " ", " ", " "}, ""},
      {full, ""},
  };
  // An empty result means that nothing is missing. With street and town both empty the street is
  // named, and five single blanks pass as filled.
  for (const Case &c : cases) EXPECT_EQ(WerbeDataMissing(c.data), c.message) << c.data.Name;
}

TEST(Letters, ALetterIsOneDocumentInArial) {
  testing_support::RecordingSink sink;
  PrintLetter(sink, {"", I + "x"});
  // The empty string arrives as a line of its own, and no line has the '*' with which the sink
  // marks bold.
  EXPECT_EQ(sink.calls, (Lines{"begin Arial", "", I + "x", "end"}));
}
