/*
 * Reads and edits an INI file as a list of lines, so that comments, blank lines and order survive
 * a save. IniDocument finds its way by an index, built on first use, from upper-cased section and
 * key names to line numbers; an edit must either keep it true or clear `built`. Each IniFile call
 * loads the file afresh, and the writing ones save it whole, so a run of edits is cheaper on one
 * IniDocument.
 */
#include "platform/IniFile.h"

#include "platform/Ansi.h"
#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <optional>
#include <vector>

namespace platform {
namespace {

std::string_view trimSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The section a line opens, or nothing when it is no section line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimSpace(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first ']' is ignored: "[ Main ] x" opens "Main".
  return trimSpace(line.substr(1, close - 1));
}

// Splits at the first '=', so "a = b=c" has the key "a" and the value "b=c". The value is a view
// into the line, which must outlive it.
bool isKeyLine(std::string_view line, std::string_view key, std::string_view *value = nullptr) {
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  if (!equalsIgnoreAsciiCase(trimSpace(line.substr(0, eq)), trimSpace(key))) return false;
  if (value) *value = trimSpace(line.substr(eq + 1));
  return true;
}

std::vector<std::string> readLines(const std::string &path) {
  std::vector<std::string> lines;
  // A missing file reads as no lines, so a first write starts from an empty document.
  if (!fileExists(path)) return lines;
  // Every line comes back at a save, so the whole file is read: a Ctrl-Z is a character here.
  LineReader reader(path, std::string::npos, false);
  while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
  return lines;
}

void writeLines(const std::string &path, const std::vector<std::string> &lines) {
  AtomicFileWriter writer(path);
  for (const auto &line : lines) writer.writeLine(line);
  writer.commit();
}

}  // namespace

IniDocument IniDocument::load(const std::string &path) {
  IniDocument document;
  document.lines_ = readLines(path);
  return document;
}

void IniDocument::save(const std::string &path) const { writeLines(path, lines_); }

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  if (!fileExists(path_)) return std::string(defaultValue);
  return IniDocument::load(path_).readString(section, key, defaultValue);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) const {
  IniDocument document = IniDocument::load(path_);
  document.writeString(section, key, value);
  document.save(path_);
}

void IniFile::eraseSection(std::string_view section) const {
  IniDocument document = IniDocument::load(path_);
  document.eraseSection(section);
  document.save(path_);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
std::string IniDocument::readString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t maxLength) const {
  const Section *found = findSection(section);
  if (!found) return std::string(defaultValue);
  auto line = found->keys.find(upperAscii(trimSpace(key)));
  if (line == found->keys.end()) return std::string(defaultValue);
  std::string_view value;
  isKeyLine(lines_[line->second], key, &value);
  // Copied out of lines_, cut to maxLength bytes. A key with nothing after its '=' gives an empty
  // string, not the default.
  return std::string(value.substr(0, maxLength));
}

// insertAt ends up behind the last line that is not blank, so a new key goes ahead of the blank
// lines before the next section: header at 3, keys at 4 and 5, blank at 6 gives insertAt 6.
// emplace keeps the first of duplicate keys.
void IniDocument::indexLine(Section &section, const std::string &line, std::size_t at) {
  if (trimSpace(line).empty()) return;
  section.insertAt = at + 1;
  auto eq = line.find('=');
  if (eq != std::string::npos) section.keys.emplace(upperAscii(trimSpace(std::string_view(line).substr(0, eq))), at);
}

// One pass over the lines, repeated only after an edit has cleared `built`. A section runs from
// its header up to, but not including, `end`. Lines before the first header belong to no section
// and cannot be looked up. A rebuild invalidates Section pointers handed out earlier.
const IniDocument::Index &IniDocument::index() const {
  if (index_.built) return index_;
  index_.sections.clear();
  index_.byName.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = sectionName(lines_[i]);
    if (name) {
      if (!index_.sections.empty()) index_.sections.back().end = i;
      Section opened;
      opened.header = i;
      opened.insertAt = i + 1;
      index_.sections.push_back(std::move(opened));
      // Among sections of the same name the first is the one found, since emplace does not replace
      // an entry.
      index_.byName.emplace(upperAscii(*name), index_.sections.size() - 1);
    } else if (!index_.sections.empty()) {
      indexLine(index_.sections.back(), lines_[i], i);
    }
  }
  if (!index_.sections.empty()) index_.sections.back().end = lines_.size();
  index_.built = true;
  return index_;
}

const IniDocument::Section *IniDocument::findSection(std::string_view section) const {
  const Index &all = index();
  auto found = all.byName.find(upperAscii(trimSpace(section)));
  return found == all.byName.end() ? nullptr : &all.sections[found->second];
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<std::string> &lines = lines_;
  std::string newLine = std::string(trimSpace(key)) + "=" + std::string(value);
  // A key that reads back as another key or as a section line: the index starts afresh.
  const bool plainKey = key.find('=') == std::string_view::npos && !sectionName(newLine);
  // The lookup also builds the index if need be, so the code below can update index_ in place.
  Section *found = const_cast<Section *>(findSection(section));
  if (!found) {
    if (!index_.sections.empty()) index_.sections.back().end = lines.size();
    lines.push_back("[" + std::string(trimSpace(section)) + "]");
    lines.push_back(newLine);
    // The name is read back from the written line, as index() would do, so that the new entry
    // equals what a rebuild would give.
    auto name = sectionName(lines[lines.size() - 2]);
    if (!name || !plainKey) {
      index_.built = false;
      return;
    }
    Section opened;
    opened.header = lines.size() - 2;
    opened.end = lines.size();
    indexLine(opened, lines.back(), lines.size() - 1);
    index_.sections.push_back(std::move(opened));
    index_.byName.emplace(upperAscii(*name), index_.sections.size() - 1);
    return;
  }
  auto line = found->keys.find(upperAscii(trimSpace(key)));
  if (line != found->keys.end()) {
    // No line moves, so the index stays true for a plain key. The key takes on the caller's
    // spelling.
    lines[line->second] = newLine;
    if (!plainKey) index_.built = false;
    return;
  }
  const std::size_t insertAt = found->insertAt;
  lines.insert(lines.begin() + std::ptrdiff_t(insertAt), newLine);
  // With 10 lines and insertAt and end both 10, the new line is the eleventh and both tests hold.
  // With a trailing blank line insertAt is 9, the blank moves, and the index is rebuilt.
  if (insertAt + 1 == lines.size() && found->end + 1 == lines.size() && plainKey) {
    // At the end of the file: nothing behind it moved.
    ++found->end;
    indexLine(*found, lines.back(), insertAt);
  } else {
    index_.built = false;
  }
}

void IniDocument::eraseSection(std::string_view section) {
  const Section *found = findSection(section);
  if (!found) return;
  // Comments and blank lines up to the next header go too. A later section of the same name then
  // becomes the one found.
  lines_.erase(lines_.begin() + std::ptrdiff_t(found->header), lines_.begin() + std::ptrdiff_t(found->end));
  index_.built = false;
}

}  // namespace platform
