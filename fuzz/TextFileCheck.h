#pragma once
// The check of the line reader shared by the text-file targets: line by line and chunk by
// chunk must give the same lines, and both the lines a plain reading of the bytes gives,
// whole and cut at 255 characters.
#include "FuzzSupport.h"

#include "platform/TextFile.h"

#include <string>
#include <vector>

namespace fuzzing {

using Lines = std::vector<std::string>;

// The lines as the file format defines them: up to the first Ctrl-Z, ended by CR LF, LF or
// CR, the last one also by the end of the file.
inline Lines plainLines(std::string_view bytes, std::size_t maxLength) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, std::min(end - start, maxLength)));
    start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

inline Lines byLine(const std::string &path, std::size_t maxLength, std::size_t readSize) {
  platform::LineReader reader(path, maxLength, true, platform::LineReader::ReadSize{readSize});
  Lines lines;
  while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
  check(reader.atEnd(), "the reader is no longer at the end");
  return lines;
}

inline Lines byChunk(const std::string &path, std::size_t maxLength, std::size_t readSize) {
  platform::LineReader reader(path, maxLength, true, platform::LineReader::ReadSize{readSize});
  Lines lines;
  std::string previous;
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    // A chunk holds whole lines: a CR LF is never split between two chunks.
    check(!(previous.size() && previous.back() == '\r' && chunk.front() == '\n'),
          "a CR LF is split between two chunks");
    platform::forEachLine(
        chunk, [&](std::string_view line) { lines.emplace_back(line.substr(0, std::min(line.size(), maxLength))); });
    previous.assign(chunk.substr(chunk.size() - 1));
  }
  return lines;
}

// `readSize` as the reader takes it: 0 for its own choice.
inline void checkTextFile(const std::string &bytes, std::size_t readSize = 0) {
  const std::string path = scratch().write("TEXT.TXT", bytes);
  for (std::size_t maxLength : {std::string::npos, std::size_t(255)}) {
    const Lines expected = plainLines(bytes, maxLength);
    check(byLine(path, maxLength, readSize) == expected, "nextLine gives other lines");
    check(byChunk(path, maxLength, readSize) == expected, "nextChunk and forEachLine give other lines");
  }
}

}  // namespace fuzzing
