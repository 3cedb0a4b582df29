/*
 * Reads the information texts line by line: the section titles for the buttons, one section copied
 * into a file of its own, or a whole file as lines. IsSectionHeader alone decides where a section
 * starts and ends.
 */
#include "info/InfoFiles.h"

#include "platform/RunError.h"
#include "platform/TextFile.h"

#include <memory>

namespace info {

std::string SectionTitle(std::string_view header) {
  if (!header.empty() && header.front() == '[') header.remove_prefix(1);
  // Tests for empty again, because a header of just "[" has nothing left by now.
  if (!header.empty() && header.back() == ']') header.remove_suffix(1);
  return std::string(header);
}

std::vector<std::string> ReadSectionTitles(const std::string &path) {
  platform::LineReader in(path);
  std::vector<std::string> titles;
  while (!in.atEnd() && titles.size() < std::size_t(MaxSections)) {
    std::string_view line = in.nextLine();
    if (IsSectionHeader(line)) titles.push_back(SectionTitle(line));
  }
  return titles;
}

bool CopySection(const std::string &source, int section, const std::string &target) {
  std::unique_ptr<platform::LineReader> in;
  // Opened before the writer, so a missing source leaves the target untouched.
  try {
    in = std::make_unique<platform::LineReader>(source);
  } catch (const platform::RunError &) {
    return false;
  }
  platform::AtomicFileWriter out(target);
  int headers = 0;
  // Stops just behind the wanted header: for section 2 the second header is consumed and the next
  // line is text. If the file ends sooner, headers stays below section and the copying loop is
  // skipped.
  while (headers < section && !in->atEnd())
    if (IsSectionHeader(in->nextLine())) ++headers;
  bool copied = false;
  while (headers == section && !in->atEnd()) {
    std::string_view line = in->nextLine();
    if (IsSectionHeader(line)) break;
    out.writeLine(line);
    copied = true;
  }
  if (!copied) out.writeLine("");
  out.commit();
  return true;
}

std::vector<std::string> ReadTextLines(const std::string &path, std::size_t maxLineLength) {
  platform::LineReader in(path, maxLineLength);
  std::vector<std::string> lines;
  while (!in.atEnd()) lines.emplace_back(in.nextLine());
  return lines;
}

}  // namespace info
