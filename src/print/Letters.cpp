/*
 * Composes the two letters as lists of lines and writes such a list to a line sink. Both letters
 * share the indent and the addressee block, and their vertical layout comes solely from counted
 * empty lines. The texts are single-byte ANSI, with umlauts as hex escapes, so the data passed in
 * must be in the same encoding.
 */
#include "print/Letters.h"

#include "catalog/Publisher.h"

namespace print {
namespace {
const std::string Indent(10, ' ');

// The count must not be negative, as it is converted to an unsigned size.
void blank(std::vector<std::string> &lines, int count) { lines.insert(lines.end(), std::size_t(count), {}); }

void addressee(std::vector<std::string> &lines) {
  namespace pub = catalog::publisher;
  lines.push_back(Indent + "An");
  lines.push_back(Indent + std::string(pub::NameLine));
  lines.push_back(Indent + std::string(pub::StreetLine));
  blank(lines, 1);
  lines.push_back(Indent + std::string(pub::TownLine));
}
}  // namespace

// The letter always has 31 lines, whatever the entries hold, since an empty one keeps its caption
// line.
std::vector<std::string> RegistrationLetter(const RegistrationData &data) {
  std::vector<std::string> lines;
  blank(lines, 3);
  lines.push_back(Indent + "I n t e r n e t - R e g i s t r i e r u n g");
  blank(lines, 5);
  addressee(lines);
  blank(lines, 4);
  lines.push_back(Indent + "Ich bitte um Aufname meines Internet-Angebotes in das Programm Linkorb.");
  lines.push_back(Indent + "Meine Daten sind wie folgt:");
  blank(lines, 1);
  lines.push_back(Indent + "Name/Titel: " + data.Name);
  lines.push_back(Indent + "Adresse (URL): " + data.URL);
  lines.push_back(Indent + "Branche(n): " + data.Branche);
  lines.push_back(Indent + "Sprache / Land: " + data.Land);
  lines.push_back(Indent + "Infos: " + data.Info);
  lines.push_back(Indent + "Geb\xFChren: " + data.Gebuehr);
  blank(lines, 3);
  lines.push_back(Indent + "Datum/Unterschrift:  ____________________________________");
  return lines;
}

std::vector<std::string> WerbeLetter(const WerbeData &data) {
  std::vector<std::string> lines;
  blank(lines, 4);
  lines.push_back(Indent + "B e s t e l l s c h e i n");
  blank(lines, 5);
  addressee(lines);
  blank(lines, 5);
  // The literal is split after \xE4 because the c that follows is a hex digit and would be read as
  // part of the escape.
  lines.push_back(Indent +
                  "Ich interessiere mich f\xFCr eine Werbefl\xE4"
                  "che auf der Begr\xFC\xDF"
                  "ungsseite von Linkorb.");
  blank(lines, 2);
  lines.push_back(Indent + "Bitte senden Sie weitergehende Informationen an folgende Adresse:");
  blank(lines, 1);
  lines.push_back(Indent + data.Name + ", " + data.Vorname);
  lines.push_back(Indent + data.Strasse);
  blank(lines, 1);
  lines.push_back(Indent + data.PLZ + ' ' + data.Ort);
  blank(lines, 1);
  return lines;
}

// Returns the message for the first empty entry in the order of the table, or an empty string when
// all are filled. An entry of blanks counts as filled.
std::string WerbeDataMissing(const WerbeData &data) {
  const std::pair<const std::string *, const char *> checks[] = {
      {&data.Name, "Bitte Namen eingeben"},
      {&data.Vorname, "Bitte Vornamen eingeben"},
      {&data.Strasse,
       "Bitte Stra\xDF"
       "e eingeben"},
      {&data.PLZ, "Bitte Postleitzahl eingeben"},
      {&data.Ort, "Bitte Ort eingeben"},
  };
  for (const auto &[field, message] : checks)
    if (field->empty()) return message;
  return {};
}

void PrintLetter(platform::LineSink &sink, const std::vector<std::string> &lines) {
  sink.begin("Arial");
  for (const std::string &line : lines) sink.line(line);
  sink.end();
}

}  // namespace print
