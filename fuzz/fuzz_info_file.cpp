// NETINFO.TXT from outside, through the section reader: the titles are those of the first
// seven header lines, and each section copies exactly the lines between its header and the
// next, as a plain split of the file's lines gives them.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "info/InfoFiles.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Split {
  Lines headers;
  std::vector<Lines> sections;
};

Split splitSections(const Lines &lines) {
  Split split;
  for (const std::string &line : lines) {
    if (!line.empty() && line[0] == '[') {
      split.headers.push_back(line);
      split.sections.emplace_back();
    } else if (!split.sections.empty()) {
      split.sections.back().push_back(line);
    }
  }
  return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string source =
      fuzzing::scratch().write("NETINFO.TXT", std::string_view(reinterpret_cast<const char *>(data), size));
  const std::string target = fuzzing::scratch().path("NETTEMP.TXT");
  const Split split = splitSections(info::ReadTextLines(source));

  const Lines titles = info::ReadSectionTitles(source);
  fuzzing::check(titles.size() == std::min(split.headers.size(), std::size_t(info::MaxSections)),
                 "not the first seven sections");
  for (std::size_t k = 0; k < titles.size(); ++k)
    fuzzing::check(titles[k] == info::SectionTitle(split.headers[k]), "a title of another header");

  for (std::size_t n = 1; n <= split.sections.size() + 1; ++n) {
    fuzzing::check(info::CopySection(source, int(n), target), "the source did not open");
    Lines expected = n <= split.sections.size() ? split.sections[n - 1] : Lines{};
    if (expected.empty()) expected.emplace_back();
    fuzzing::check(info::ReadTextLines(target) == expected, "a section copies other lines");
  }
  fuzzing::scratch().remove("NETTEMP.TXT");
  return 0;
}
