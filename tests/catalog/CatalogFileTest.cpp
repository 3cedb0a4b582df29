#include "catalog/CatalogFile.h"
#include "platform/RunError.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace catalog;
using testing_support::crlf;
using testing_support::readBytes;
using testing_support::writeBytes;

class CatalogFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string path = dir.filePath("NETLISTE.TXT").toStdString();
  Catalog catalog;
  std::vector<std::string> profiles;

  void load(const std::string &bytes) {
    writeBytes(path, bytes);
    AnbieterRead(path, catalog, [this](std::string_view p) { profiles.emplace_back(p); });
  }
};

// The written form, with umlauts, an empty field and a favourite.
const std::string WrittenForm =
    crlf({"[NET-DATEN]", "N:\xC4rzteblatt", "A:http://www.aerzteblatt.de", "B:GE ZS", "S:D",
          "I:Nachrichten f\xFCr \xC4rzte", "G:", "P:Standard Web", "", "N:Yahoo", "A:http://www.yahoo.com", "B:SU NE",
          "S:E", "I:Suchdienst", "G:kostenlos", "P:", ""});

TEST_F(CatalogFileTest, WrittenFormLoadsAndSavesByteForByte) {
  load(WrittenForm);
  ASSERT_EQ(catalog.count(), 2u);
  EXPECT_EQ(catalog.entry(0), (ProviderEntry{"\xC4rzteblatt", "http://www.aerzteblatt.de", "GE ZS", "D",
                                             "Nachrichten f\xFCr \xC4rzte", "", "Standard Web"}));
  EXPECT_EQ(profiles, std::vector<std::string>{"Standard Web"});
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

TEST_F(CatalogFileTest, TextBeforeTheHeaderIsSkippedAndNotWrittenAgain) {
  load(crlf({"Linkorb Katalog", "Stand 1997"}) + WrittenForm);
  EXPECT_EQ(catalog.count(), 2u);
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

TEST_F(CatalogFileTest, HeaderMustMatchExactly) {
  for (const char *header : {"[net-daten]", "[NET-DATEN] ", " [NET-DATEN]"}) {
    catalog.clear();
    load(crlf({header, "N:A", "A:B", "B:", "S:", "I:", "G:", "P:", ""}));
    EXPECT_EQ(catalog.count(), 0u) << header;
  }
}

TEST_F(CatalogFileTest, ReaderTrimsValuesFoldsTagsAndSkipsOtherLines) {
  load(crlf({"[NET-DATEN]", "n:  Name mit Blanks  ", " A:not a tag", "x", "; Kommentar", "a:http://x\t", "   ", "B:AB",
             "S:D", "I:" + std::string(300, 'i'), "G:", "P:", ""}));
  ASSERT_EQ(catalog.count(), 1u);
  ProviderEntry e = catalog.entry(0);
  EXPECT_EQ(e.Name, "Name mit Blanks");
  EXPECT_EQ(e.Address, "http://x\t") << "a tab is no blank";
  EXPECT_EQ(e.Info, std::string(253, 'i')) << "255 characters of the line, tag included";
}

TEST_F(CatalogFileTest, RecordsStayInStepWhenFieldsAreMissingOrDoubled) {
  load(crlf({"[NET-DATEN]", "N:Eins", "A:http://1", "", "N:Zwei", "A:http://alt", "A:http://2", "P:Web", "S:E", "", "",
             "N:Drei", "A:http://3"}));
  ASSERT_EQ(catalog.count(), 3u);
  EXPECT_EQ(catalog.entry(0), (ProviderEntry{"Eins", "http://1", "", "", "", "", ""}));
  EXPECT_EQ(catalog.entry(1), (ProviderEntry{"Zwei", "http://2", "", "E", "", "", "Web"}));
  EXPECT_EQ(catalog.entry(2).Address, "http://3") << "the last record needs no empty line";
}

TEST_F(CatalogFileTest, LoneLineFeedsAreLineEnds) {
  load("[NET-DATEN]\nN:A\nA:http://a\nB:\nS:\nI:\nG:\nP:\n\nN:B\nA:http://b\n");
  EXPECT_EQ(catalog.count(), 2u);
}

TEST_F(CatalogFileTest, RowsWithoutNameOrAddressStayInMemoryButAreNotWritten) {
  catalog.append(ProviderEntry{"Ohne Adresse", "", "", "", "", "", ""});
  catalog.append(ProviderEntry{"", "http://ohne-name", "", "", "", "", ""});
  catalog.append(ProviderEntry{"Voll", "http://voll", "", "", "", "", ""});
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), crlf({"[NET-DATEN]", "N:Voll", "A:http://voll", "B:", "S:", "I:", "G:", "P:", ""}));
  EXPECT_EQ(catalog.count(), 3u);
}

TEST_F(CatalogFileTest, EmptyCatalogIsTheHeaderAlone) {
  AnbieterWrite(path, catalog);
  EXPECT_EQ(readBytes(path), "[NET-DATEN]\r\n");
}

TEST_F(CatalogFileTest, FailedWriteLeavesTheOldFile) {
  load(WrittenForm);
  ::chmod(path.c_str(), 0444);
  catalog.append(ProviderEntry{"Neu", "http://neu", "", "", "", "", ""});
  EXPECT_THROW(AnbieterWrite(path, catalog), platform::RunError);
  EXPECT_EQ(readBytes(path), WrittenForm);
}

TEST_F(CatalogFileTest, LargeFilesReadWholeAcrossReadChunksWithEitherLineEnd) {
  std::string crlfText = "[NET-DATEN]\r\n", savedText = crlfText;
  auto recordOf = [](int i, std::size_t infoLength) {
    return crlf({"N:Anbieter " + std::to_string(i), "A:http://a" + std::to_string(i) + ".de", "B:CO", "S:D",
                 "I:" + std::string(infoLength, 'x'), "G:", "P:", ""});
  };
  for (int i = 0; i < 20000; ++i) {
    crlfText += recordOf(i, std::size_t(i % 300));
    savedText += recordOf(i, std::min<std::size_t>(std::size_t(i % 300), 253));
  }
  std::string lfText = crlfText;
  lfText.erase(std::remove(lfText.begin(), lfText.end(), '\r'), lfText.end());
  for (const std::string *text : {&crlfText, &lfText}) {
    catalog.clear();
    load(*text);
    ASSERT_EQ(catalog.count(), 20000u);
    for (std::size_t row : {0u, 7777u, 19999u}) {
      EXPECT_EQ(catalog.get(row, Field::Name), "Anbieter " + std::to_string(row));
      EXPECT_EQ(catalog.get(row, Field::Info).size(), std::min<std::size_t>(row % 300, 253));
    }
  }
  AnbieterWrite(path, catalog);
  EXPECT_TRUE(readBytes(path) == savedText) << "only the long info lines are cut";
}
