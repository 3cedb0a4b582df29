// Text files from outside, through the line reader: line by line and chunk by chunk must
// give the same lines, and both the lines a plain reading of the bytes gives.
//
// Input: one control byte (bit 0: pad the file so that it straddles the reader's first
// buffer refill), then the file's bytes.
#include "FuzzSupport.h"

#include "platform/TextFile.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The lines as the file format defines them: up to the first Ctrl-Z, ended by CR LF, LF or
// CR, the last one also by the end of the file.
Lines plainLines(std::string_view bytes, std::size_t maxLength) {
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

Lines byLine(const std::string &path, std::size_t maxLength) {
  platform::LineReader reader(path, maxLength);
  Lines lines;
  while (!reader.atEnd()) lines.emplace_back(reader.nextLine());
  fuzzing::check(reader.atEnd(), "the reader is no longer at the end");
  return lines;
}

Lines byChunk(const std::string &path, std::size_t maxLength) {
  platform::LineReader reader(path, maxLength);
  Lines lines;
  std::string previous;
  for (std::string_view chunk = reader.nextChunk(); !chunk.empty(); chunk = reader.nextChunk()) {
    // A chunk holds whole lines: a CR LF is never split between two chunks.
    fuzzing::check(!(previous.size() && previous.back() == '\r' && chunk.front() == '\n'),
                   "a CR LF is split between two chunks");
    platform::forEachLine(
        chunk, [&](std::string_view line) { lines.emplace_back(line.substr(0, std::min(line.size(), maxLength))); });
    previous.assign(chunk.substr(chunk.size() - 1));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const bool padded = data[0] & 1;
  std::string_view payload(reinterpret_cast<const char *>(data + 1), size - 1);
  std::string bytes;
  if (padded) bytes = fuzzing::fillerLines(fuzzing::paddingFor(0, payload.size()));
  bytes.append(payload);
  const std::string path = fuzzing::scratch().write("TEXT.TXT", bytes);

  for (std::size_t maxLength : {std::string::npos, std::size_t(255)}) {
    const Lines expected = plainLines(bytes, maxLength);
    fuzzing::check(byLine(path, maxLength) == expected, "nextLine gives other lines");
    fuzzing::check(byChunk(path, maxLength) == expected, "nextChunk and forEachLine give other lines");
  }
  return 0;
}
