#pragma once
// Initialization files with the semantics of the old platform's profile functions:
// section and key names compare without regard to case, a write replaces one value and
// leaves every other line as it was, a missing file or section is created, lines end
// with CR LF. Every call reads the file anew and every change is written through.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The lines of one initialization file in memory, for several changes written at once.
class IniDocument {
 public:
  // A missing file gives an empty document.
  static IniDocument load(const std::string &path);

  // The value is cut to `maxLength` bytes (a short string's 255 unless the caller holds more).
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue,
                         std::size_t maxLength = 255) const;
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void eraseSection(std::string_view section);
  // Throws RunError::cannotWrite(path) and leaves the file as it was when it cannot be written.
  void save(const std::string &path) const;

 private:
  // Where each section and key stands, so that a look-up does not walk the lines. Built
  // on demand; writes at the end of the file keep it, other changes drop it.
  struct Section {
    std::size_t header = 0, end = 0;
    std::size_t insertAt = 0;                           // behind the section's last line that is not blank
    std::unordered_map<std::string, std::size_t> keys;  // key as compared, to its first line
  };
  struct Index {
    bool built = false;
    std::vector<Section> sections;                        // in file order
    std::unordered_map<std::string, std::size_t> byName;  // name as compared, to the first section
  };
  const Index &index() const;
  const Section *findSection(std::string_view section) const;
  static void indexLine(Section &section, const std::string &line, std::size_t at);

  std::vector<std::string> lines_;
  mutable Index index_;
};

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string &path() const { return path_; }
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // Throws RunError::cannotWrite(path) when the file cannot be written.
  void writeString(std::string_view section, std::string_view key, std::string_view value) const;
  void eraseSection(std::string_view section) const;

 private:
  std::string path_;
};

}  // namespace platform
