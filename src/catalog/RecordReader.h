#pragma once
// The record rules of the catalogue reader (see AnbieterRead in CatalogFile.h), fed one
// line at a time; shared by the reader of one pass and the one that reads parts of the
// file side by side.
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CodeList.h"
#include "platform/Ansi.h"
#include "platform/TextFile.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace catalog {
namespace detail {

inline constexpr const char *Tags = FieldTags;

inline int fieldOfTag(std::string_view line) {
  if (line.size() < 2 || line[1] != ':') return -1;
  char tag = UpperCaseUmlaut(line[0]);
  for (int f = 0; f < FieldCount; ++f)
    if (Tags[f] == tag) return f;
  return -1;
}

inline bool isEmptyLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The record rules of AnbieterRead (see CatalogFile.h), fed one line at a time.
class RecordReader {
 public:
  RecordReader(Catalog &catalog, const std::function<void(std::string_view)> &onProfiles)
      : catalog_(catalog), onProfiles_(onProfiles) {}

  void line(std::string_view line) {
    if (isEmptyLine(line)) {
      if (runHeld_) takeRun();
      if (held_) afterEmptyLine_ = true;
      return;
    }
    int field = fieldOfTag(line);
    if (field < 0) return;
    if (line.size() > platform::ShortStringMax) line = line.substr(0, platform::ShortStringMax);
    std::string_view value = platform::trimBlanks(line.substr(2));
    const unsigned bit = 1u << field;
    if (afterEmptyLine_) {
      if (field != int(Field::Name) && !(held_ & bit) && !(runHeld_ & bit)) {
        runValues_[field].assign(value);
        runHeld_ |= bit;
        return;
      }
      // The run does not belong to the record before the empty line: it opens the next one.
      finishRecord();
      takeRun();
    }
    if (held_ & bit) finishRecord();
    fields_[field] = value;
    held_ |= bit;
    inChunk_ |= bit;
  }

  // The values of the open record point into the chunk that is about to be replaced.
  void endOfChunk() {
    for (int f = 0; f < FieldCount; ++f)
      if (inChunk_ & (1u << f)) {
        kept_[f].assign(fields_[f]);
        fields_[f] = kept_[f];
      }
    inChunk_ = 0;
  }

  // Before a record that the caller takes without its lines: ends the open record as an "N:"
  // line here would, and tells whether it would (else the line belongs to the open record).
  bool endBeforeName() {
    if (runHeld_) return false;
    if (held_ == 0) return true;
    if (!afterEmptyLine_ && !(held_ & 1u)) return false;
    finishRecord();
    return true;
  }

  void endOfFile() {
    if (runHeld_) takeRun();
    if (held_) finishRecord();
  }

 private:
  void finishRecord() {
    catalog_.append(fields_);
    std::string_view profiles = fields_[int(Field::Profiles)];
    if (!profiles.empty() && onProfiles_) onProfiles_(profiles);
    fields_ = {};
    held_ = inChunk_ = 0;
    afterEmptyLine_ = false;
  }

  // Moves the kept run into the record: into the one before it or into a new one.
  void takeRun() {
    for (int f = 0; f < FieldCount; ++f)
      if (runHeld_ & (1u << f)) {
        kept_[f].swap(runValues_[f]);
        fields_[f] = kept_[f];
        held_ |= 1u << f;
        inChunk_ &= ~(1u << f);
      }
    runHeld_ = 0;
  }

  Catalog &catalog_;
  const std::function<void(std::string_view)> &onProfiles_;
  std::array<std::string_view, FieldCount> fields_{};
  std::array<std::string, FieldCount> kept_;
  std::array<std::string, FieldCount> runValues_;
  unsigned held_ = 0;     // tags of the open record
  unsigned inChunk_ = 0;  // its values that point into the current chunk
  unsigned runHeld_ = 0;  // tags of the run kept after an empty line
  bool afterEmptyLine_ = false;
};

// The lines before the header line, fed one at a time by either reader.
class HeaderScan {
 public:
  // Whether `line` is the header.
  bool line(std::string_view line) {
    if (line == CatalogHeader) return true;
    // Anything but blanks (a tab included) is text that a save would lose.
    if (line.find_first_not_of(' ') != std::string_view::npos) textBeforeHeader_ = true;
    return false;
  }
  // The state of a file whose lines ended without a header.
  CatalogReadState withoutHeader(bool textAfterEnd) const {
    if (textBeforeHeader_) return CatalogReadState::NoHeader;
    return textAfterEnd ? CatalogReadState::TextAfterEnd : CatalogReadState::Complete;
  }

 private:
  bool textBeforeHeader_ = false;
};

}  // namespace detail

}  // namespace catalog
