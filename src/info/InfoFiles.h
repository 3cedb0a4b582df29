#pragma once
// The text files of the information pages: NETINFO.TXT, sections of text each opened by a
// header line "[Title]", and PROGINFO.TXT, shown whole. Both lie in the program directory.
#include <string>
#include <string_view>
#include <vector>

namespace info {

inline constexpr const char *NetInfoFileName = "NETINFO.TXT";
inline constexpr const char *NetTempFileName = "NETTEMP.TXT";
inline constexpr const char *ProgInfoFileName = "PROGINFO.TXT";

// The Internet information page has a button for each of the first seven sections only.
inline constexpr int MaxSections = 7;

// A line that opens a section: its first character is "[". An empty line is text.
inline bool IsSectionHeader(std::string_view line) { return !line.empty() && line.front() == '['; }

// The title of a header line: the text after the "[", up to a closing "]" at the end of
// the line. A header without that bracket keeps all of its text.
std::string SectionTitle(std::string_view header);

// The titles of the first seven sections in file order. Throws RunError when the file
// cannot be opened.
std::vector<std::string> ReadSectionTitles(const std::string &path);

// Writes the text of section `section` (from 1) of `source` into `target`: the lines after
// its header up to the next header or the end of the file. A section that does not exist,
// or one that has no line, gives one empty line. Returns false, creating nothing, when the
// source cannot be opened; a target that cannot be written throws RunError::cannotWrite.
bool CopySection(const std::string &source, int section, const std::string &target);

// Every line of a text file, each cut to `maxLineLength`. Throws RunError when it cannot
// be opened.
std::vector<std::string> ReadTextLines(const std::string &path, std::size_t maxLineLength = 255);

}  // namespace info
