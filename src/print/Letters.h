#pragma once
// The two letters to the publisher, as the lines they print, and the check of the request
// form. Texts are Windows-1252, printed as typed.
#include "platform/LineDevice.h"

#include <string>
#include <vector>

namespace print {

struct RegistrationData {
  std::string Name, URL, Branche, Land, Info, Gebuehr;
};

struct WerbeData {
  std::string Name, Vorname, Strasse, PLZ, Ort;
};

std::vector<std::string> RegistrationLetter(const RegistrationData &data);
std::vector<std::string> WerbeLetter(const WerbeData &data);

// The message for the first empty field, in the order of the form; empty when every field
// holds text (blanks count as text).
std::string WerbeDataMissing(const WerbeData &data);

// Prints the lines as one document in Arial; an empty text is an empty line.
void PrintLetter(platform::LineSink &sink, const std::vector<std::string> &lines);

}  // namespace print
