/*
 * Sends byte texts through AnbieterRead and AnbieterWrite and compares the saved bytes with the
 * input, which shows where the written form begins and ends. Most cases differ from a valid file
 * in one detail, so a failure points to the rule that moved. A second test works on a Catalog in
 * memory and watches its change counter around calls that alter rows and calls that do not.
 */
#include "catalog/CatalogFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

using namespace catalog;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {
// The empty line at the end belongs to the record, so records can be joined with a plain + and
// still be separated properly.
const std::string Record =
    "N:Zoo\r\nA:http://zoo.de\r\nB:TI NE\r\nS:D\r\nI:Tiere \xe4tsch\r\nG:\r\nP:Standard Web\r\n\r\n";
const std::string Header = "[NET-DATEN]\r\n";
}  // namespace

// A file in the written form is written back byte for byte (its records go out as they
// stand in the text read); every other file is written anew in that form.
TEST(WrittenForm, IsTheFileASaveWritesByteForByte) {
  // With the tag "I:" in front this makes a line of 255 characters, the longest that comes back
  // unchanged; the case that adds a "j" reaches 256.
  const std::string line253(253, 'i');
  struct Case {
    const char *what;
    std::string bytes;
    // False means only that the saved bytes must differ from the input; what they become is not
    // checked here.
    bool written;
  } cases[] = {
      {"two records", Header + Record + Record, true},
      {"no records", Header, true},
      {"a line of 255 characters", Header + "N:a\r\nA:b\r\nB:\r\nS:\r\nI:" + line253 + "\r\nG:\r\nP:\r\n\r\n", true},
      {"a tab at a value's end", Header + "N:a\t\r\nA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", true},
      {"a line of 256 characters", Header + "N:a\r\nA:b\r\nB:\r\nS:\r\nI:" + line253 + "j\r\nG:\r\nP:\r\n\r\n", false},
      {"LF line ends", "[NET-DATEN]\nN:a\nA:b\nB:\nS:\nI:\nG:\nP:\n\n", false},
      {"the header ended by LF", "[NET-DATEN]\n" + Record, false},
      {"a lone CR", Header + "N:a\rA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"a lower-case tag", Header + "n:a\r\nA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"a blank behind the tag", Header + "N: a\r\nA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"a trailing blank", Header + "N:a\r\nA:b \r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"tags out of order", Header + "N:a\r\nB:\r\nA:b\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"a missing tag", Header + "N:a\r\nA:b\r\nB:\r\nS:\r\nI:\r\nP:\r\n\r\n", false},
      {"an empty name", Header + "N:\r\nA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"an empty address", Header + "N:a\r\nA:\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n\r\n", false},
      {"an extra empty line", Header + Record + "\r\n" + Record, false},
      {"an empty line first", Header + "\r\n" + Record, false},
      {"a line of blanks as separator", Header + "N:a\r\nA:b\r\nB:\r\nS:\r\nI:\r\nG:\r\nP:\r\n \r\n", false},
      {"no empty line at the end", Header + Record.substr(0, Record.size() - 2), false},
      {"no line end at the end", Header + Record.substr(0, Record.size() - 4) + "\r\n", false},
      {"a comment line", Header + "; note\r\n" + Record, false},
      {"a Ctrl-Z at the end", Header + Record + "\x1a", false},
      {"a Ctrl-Z and line ends", Header + Record + "\x1a\r\n", false},
      {"text before the header", "Linkorb\r\n" + Header + Record, false},
      {"an empty line before the header", "\r\n" + Header + Record, false},
      {"an empty line before a header ended by LF", "\n[NET-DATEN]\n" + Record, false},
  };
  QTemporaryDir dir;
  const std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  const std::string saved = dir.filePath("SAVED.TXT").toStdString();
  for (const Case &c : cases) {
    writeBytes(path, c.bytes);
    Catalog catalog;
    AnbieterRead(path, catalog, nullptr);
    AnbieterWrite(saved, catalog);
    // Comparing two truth values tests both directions: a damaged file that comes back unchanged
    // fails just as a valid file that comes back altered.
    EXPECT_EQ(readBytes(saved) == c.bytes, c.written) << c.what;
  }
}

TEST(Catalog, EveryChangeOfTheRowsRaisesTheChangeCount) {
  Catalog catalog;
  catalog.append(ProviderEntry{"a", "b", "", "", "", "", ""});
  catalog.append(ProviderEntry{"c", "d", "", "", "", "", ""});
  // The steps share one catalogue and build on each other, from two rows up to five, then four,
  // then none. The second set stores the value already there and must still raise the count.
  struct Step {
    const char *what;
    std::function<void()> change;
  } steps[] = {
      {"set", [&] { catalog.set(0, Field::Info, "x"); }},
      {"set to the same value", [&] { catalog.set(0, Field::Info, "x"); }},
      {"append",
       [&] {
         catalog.append(ProviderEntry{"e", "f", "", "", "", "", ""});
       }},
      {"insert",
       [&] {
         catalog.insert(0, ProviderEntry{"0", "1", "", "", "", "", ""});
       }},
      {"insert at the end",
       [&] {
         catalog.insert(catalog.count(), ProviderEntry{"z", "y", "", "", "", "", ""});
       }},
      {"remove", [&] { catalog.remove(1); }},
      {"clear", [&] { catalog.clear(); }},
  };
  for (const Step &step : steps) {
    std::uint64_t before = catalog.changes();
    step.change();
    EXPECT_GT(catalog.changes(), before) << step.what;
  }
  // The clear step left no rows, so row 0 has to exist again. The count is taken after this
  // append, which raises it too.
  catalog.append(ProviderEntry{"a", "b", "", "", "", "", ""});
  std::uint64_t before = catalog.changes();
  catalog.setResultLine(0, 5);
  (void)catalog.fields(0);
  EXPECT_EQ(catalog.changes(), before) << "the result line is never saved";
}
