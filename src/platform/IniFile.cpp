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
  return trimSpace(line.substr(1, close - 1));
}

bool isKeyLine(std::string_view line, std::string_view key, std::string_view *value = nullptr) {
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  if (!equalsIgnoreAsciiCase(trimSpace(line.substr(0, eq)), trimSpace(key))) return false;
  if (value) *value = trimSpace(line.substr(eq + 1));
  return true;
}

std::vector<std::string> readLines(const std::string &path) {
  std::vector<std::string> lines;
  if (!fileExists(path)) return lines;
  LineReader reader(path, std::string::npos);
  while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
  return lines;
}

void writeLines(const std::string &path, const std::vector<std::string> &lines) {
  AtomicFileWriter writer(path);
  for (const auto &line : lines) writer.writeLine(line);
  writer.commit();
}

// [first, last) of the section's lines behind its header; first == npos when absent.
struct SectionRange {
  std::size_t header = std::string::npos;
  std::size_t end = 0;
};

SectionRange findSection(const std::vector<std::string> &lines, std::string_view section) {
  SectionRange range;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = sectionName(lines[i]);
    if (!name) continue;
    if (range.header != std::string::npos) {
      range.end = i;
      return range;
    }
    if (equalsIgnoreAsciiCase(*name, trimSpace(section))) range.header = i;
  }
  range.end = lines.size();
  return range;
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

std::string IniDocument::readString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t maxLength) const {
  const std::vector<std::string> &lines = lines_;
  SectionRange range = findSection(lines, section);
  if (range.header == std::string::npos) return std::string(defaultValue);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    std::string_view value;
    if (isKeyLine(lines[i], key, &value)) return std::string(value.substr(0, maxLength));
  }
  return std::string(defaultValue);
}

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<std::string> &lines = lines_;
  std::string newLine = std::string(trimSpace(key)) + "=" + std::string(value);
  SectionRange range = findSection(lines, section);
  if (range.header == std::string::npos) {
    lines.push_back("[" + std::string(trimSpace(section)) + "]");
    lines.push_back(newLine);
  } else {
    std::size_t insertAt = range.header + 1;
    bool replaced = false;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
      if (isKeyLine(lines[i], key)) {
        lines[i] = newLine;
        replaced = true;
        break;
      }
      if (!trimSpace(lines[i]).empty()) insertAt = i + 1;
    }
    if (!replaced) lines.insert(lines.begin() + std::ptrdiff_t(insertAt), newLine);
  }
}

void IniDocument::eraseSection(std::string_view section) {
  SectionRange range = findSection(lines_, section);
  if (range.header == std::string::npos) return;
  lines_.erase(lines_.begin() + std::ptrdiff_t(range.header), lines_.begin() + std::ptrdiff_t(range.end));
}

}  // namespace platform
