// Initialization files from outside: the document's reads and writes, NTCONFIG.INI through
// ConfigRead and NETKATEG.INI through ReadKateg and WriteKateg.
#include "FuzzSupport.h"

#include "catalog/Categories.h"
#include "catalog/Settings.h"
#include "platform/IniFile.h"
#include "platform/RunError.h"

#include <array>
#include <string>

namespace {

struct Key {
  const char *section, *key;
};
// Keys the program reads, in the case it asks for them.
constexpr std::array<Key, 6> ProgramKeys{{{"KONFIGURATION", "Decoderverzeichnis"},
                                          {"KONFIGURATION", "Splash-Anzeige"},
                                          {"MAIN WINDOW", "Height"},
                                          {"Sprache", "1"},
                                          {"Branchen", "2"},
                                          {"Netscape", "ini"}}};

std::array<std::string, ProgramKeys.size()> programValues(const platform::IniDocument &ini) {
  std::array<std::string, ProgramKeys.size()> values;
  for (std::size_t i = 0; i < ProgramKeys.size(); ++i)
    values[i] = ini.readString(ProgramKeys[i].section, ProgramKeys[i].key,
                               "\x01"
                               "default");
  return values;
}

// A value a program could write: one line without Ctrl-Z, taken from the input.
std::string valueFrom(std::string_view bytes) {
  std::string value(bytes.substr(0, 300));
  for (char &c : value)
    if (c == '\r' || c == '\n' || c == 26) c = '_';
  return value;
}

std::string expectedRead(std::string_view written) {
  while (!written.empty() && (written.front() == ' ' || written.front() == '\t')) written.remove_prefix(1);
  while (!written.empty() && (written.back() == ' ' || written.back() == '\t')) written.remove_suffix(1);
  return std::string(written.substr(0, 255));
}

void checkDocument(const fuzzing::ScratchDir &dir, const std::string &path, std::string_view input) {
  platform::IniDocument ini = platform::IniDocument::load(path);
  const auto before = programValues(ini);

  // Writing the file back keeps every line: a second round gives the same bytes.
  const std::string saved = dir.path("SAVED.INI");
  ini.save(saved);
  platform::IniDocument reloaded = platform::IniDocument::load(saved);
  fuzzing::check(programValues(reloaded) == before, "a saved document reads differently");
  reloaded.save(saved);
  const std::string once = dir.read("SAVED.INI");
  platform::IniDocument::load(saved).save(saved);
  fuzzing::check(dir.read("SAVED.INI") == once, "saving a loaded document changes it");

  // A write is read back, in memory and from the file, and touches no other section.
  const std::string value = valueFrom(input);
  ini.writeString("Linkorb Fuzz", "Value", value);
  fuzzing::check(ini.readString("linkorb fuzz", "VALUE", "") == expectedRead(value),
                 "a written value reads back differently");
  fuzzing::check(programValues(ini) == before, "a write changed another section");
  ini.save(saved);
  platform::IniDocument written = platform::IniDocument::load(saved);
  fuzzing::check(written.readString("Linkorb Fuzz", "Value", "") == expectedRead(value),
                 "a written value reads back differently from the file");
  written.eraseSection("Linkorb Fuzz");
  fuzzing::check(programValues(written) == before, "erasing a section changed another one");
  for (const auto &key : ProgramKeys) written.eraseSection(key.section);
  written.writeString(ProgramKeys[0].section, ProgramKeys[0].key, value);
  written.save(saved);
}

void checkSettings(const std::string &path) {
  catalog::AppSettings settings;
  try {
    catalog::ConfigRead(path, settings);
  } catch (const platform::RunError &) {
    // A window value that is no whole number ends the read, as it does in the program.
  }
}

void checkCategories(const fuzzing::ScratchDir &dir, std::string_view input) {
  const std::string path = dir.write("NETKATEG.INI", input);
  catalog::CategoryTable languages, branches;
  catalog::ReadKateg(path, languages, branches);
  catalog::WriteKateg(path, languages, branches);
  catalog::CategoryTable languagesAgain, branchesAgain;
  catalog::ReadKateg(path, languagesAgain, branchesAgain);

  // The entries with a name come back in their order; a later section of the same name
  // may add more behind them.
  auto checkTable = [](const catalog::CategoryTable &first, const catalog::CategoryTable &again) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
      if (first.Names[i].empty()) continue;
      fuzzing::check(next < again.size(), "a category is lost when written");
      fuzzing::check(again.Names[next] == first.Names[i] && again.Codes[next] == first.Codes[i],
                     "a category comes back changed");
      ++next;
    }
  };
  checkTable(languages, languagesAgain);
  checkTable(branches, branchesAgain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char *>(data), size);
  auto &dir = fuzzing::scratch();
  const std::string path = dir.write("NTCONFIG.INI", input);
  checkDocument(dir, path, input);
  checkSettings(path);
  checkSettings(dir.path("SAVED.INI"));
  checkCategories(dir, input);
  return 0;
}
