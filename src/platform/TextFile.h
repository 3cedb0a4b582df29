#pragma once
// Text files of the old platform: lines end with CR LF (a lone LF or CR ends a line too, as
// today's editors write them), a Ctrl-Z ends the file, and a line is read up to 255
// characters. Writers always end lines with CR LF and replace the file only when it was
// written completely. Tests plant read and write faults through platform/FileFaults.h.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The first CR or LF in [p, stop), or stop. Sixteen bytes at a time where it can.
inline const char *findLineEnd(const char *p, const char *stop) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (stop - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
    if (mask) return p + __builtin_ctz(unsigned(mask));
    p += 16;
  }
#endif
  while (p < stop && *p != '\n' && *p != '\r') ++p;
  return p;
}

// Steps over the line end at `p` (CR LF, LF or CR), where findLineEnd stopped.
inline const char *skipLineEnd(const char *p, const char *stop) {
  if (p < stop && *p == '\r') {
    ++p;
    if (p < stop && *p == '\n') ++p;
  } else if (p < stop) {
    ++p;
  }
  return p;
}

// Calls onLine(line) for every line of a chunk of whole lines (as nextChunk gives them),
// without its line end. Line ends are found 64 bytes at a time.
template <typename OnLine>
void forEachLine(std::string_view chunk, OnLine &&onLine) {
  const char *base = chunk.data();
  const std::size_t size = chunk.size();
  std::size_t lineStart = 0;
  std::size_t pendingLf = std::size_t(-1);  // the LF of a CR LF, skipped when it comes
  for (std::size_t block = 0; block < size; block += 64) {
    std::uint64_t mask = 0;
    std::size_t length = size - block < 64 ? size - block : 64;
#if defined(__SSE2__)
    if (length == 64) {
      const __m128i lf = _mm_set1_epi8('\n');
      const __m128i cr = _mm_set1_epi8('\r');
      for (int part = 0; part < 4; ++part) {
        __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + block + std::size_t(16) * std::size_t(part)));
        std::uint64_t bits =
            std::uint32_t(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        mask |= bits << (16 * part);
      }
    } else
#endif
      for (std::size_t i = 0; i < length; ++i)
        if (base[block + i] == '\n' || base[block + i] == '\r') mask |= std::uint64_t(1) << i;
    while (mask) {
      std::size_t pos = block + std::size_t(__builtin_ctzll(mask));
      mask &= mask - 1;
      if (pos == pendingLf) {
        lineStart = pos + 1;
        continue;
      }
      onLine(std::string_view(base + lineStart, pos - lineStart));
      lineStart = pos + 1;
      if (base[pos] == '\r' && pos + 1 < size && base[pos + 1] == '\n') pendingLf = pos + 1;
    }
  }
  if (lineStart < size) onLine(std::string_view(base + lineStart, size - lineStart));
}

class LineReader {
 public:
  // How much one read asks for; 0 takes the file's size, up to 256 KiB. Tests set small
  // sizes to put lines across the reads.
  struct ReadSize {
    std::size_t bytes;
  };
  // Opens the file; throws RunError when it cannot be opened. Reading throws RunError
  // ("Lesefehler") when the file cannot be read to its end (a read error, or the input ends
  // before the size the file had when it was opened).
  // `ctrlZEnds`: a Ctrl-Z ends the text (the old platform's text files); initialization
  // files, which its profile functions read, hold it as a character like any other.
  explicit LineReader(const std::string &path, std::size_t maxLineLength = 255, bool ctrlZEnds = true,
                      ReadSize readSize = ReadSize{0});
  ~LineReader();
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;

  bool atEnd();
  // The next line without its line end, cut to the maximum length. Valid until the next
  // call.
  std::string_view nextLine();
  // For readers of large files: the next run of whole lines with their line ends (at the end
  // of the file, the rest), or empty at the end. Valid until the next call.
  std::string_view nextChunk();
  // Once the input has ended at a Ctrl-Z: whether anything but line ends follows it in the
  // file, which the reader has not taken in. Reads the rest of the file to find out.
  bool textAfterCtrlZ();

 private:
  // Reads on so that a whole line (or the rest of the file) stands in the buffer.
  bool fill();
  ssize_t readSome(char *into, std::size_t size);
  std::string path_;
  int fd_ = -1;
  bool eof_ = false;  // the file or a Ctrl-Z has ended the input
  std::size_t fileSize_ = 0;
  std::size_t readTotal_ = 0;
  std::size_t ctrlZAt_ = std::size_t(-1);  // file offset of the Ctrl-Z that ended the input
  bool ctrlZEnds_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t chunk_ = 0;  // bytes asked for per read: the file's size, up to a limit
  std::size_t maxLineLength_;
};

// Replaces a file with new content, so that the old file stays as it was unless the new
// one was written completely:
// - the new file is created without a name in the target's directory, synced to the disk,
//   and only then linked in place of the old one, and the directory is synced; a save that
//   is killed half-way leaves nothing behind (where the file system cannot create a file
//   without a name, a named "<file>.~new" is used and removed by the next save);
// - a symbolic link stays a link: the file it names is replaced;
// - the new file takes the old file's permission bits (and owner and group where allowed);
// - a file that this user may not write by its owner, group and mode bits is not replaced,
//   also when the user is root; neither is a directory;
// - when no new file can be made beside the old one (a shared installation's directory
//   without write access) but the old file is writable, it is overwritten in place at
//   commit, with the whole content collected first; what goes beyond the old end is written
//   first, so a file that cannot grow keeps its old content.
// Every failure throws RunError::cannotWrite(path).
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  void write(std::string_view bytes) {
    if (bytes.size() >= BufferSize / 4 && !inPlace_) return writeThrough(bytes);
    buffer_.append(bytes);
    if (buffer_.size() >= BufferSize) flush();
  }
  // Room for `n` more bytes at the end of the output, to be filled by the caller.
  char *appendSpace(std::size_t n) {
    if (buffer_.size() + n > BufferSize) flush();
    std::size_t used = buffer_.size();
    buffer_.resize(used + n);
    return buffer_.data() + used;
  }
  void writeLine(std::string_view line) {
    write(line);
    write("\r\n");
  }
  // Writes and syncs the content: everything but putting the file in place. For callers that
  // report a failure to write apart from a failure to put the file in place.
  void finishWriting();
  // finishWriting() when not done yet, then puts the file in place of the old one.
  void commit();

 private:
  [[noreturn]] void fail();
  void flush();
  // Large pieces go to the file without a copy into the buffer.
  void writeThrough(std::string_view bytes);
  void writeAll(const char *data, std::size_t size);
  bool writeFully(const char *data, std::size_t size);
  void overwriteInPlace();
  void putInPlace();
  bool synced();
  static constexpr std::size_t BufferSize = 1 << 20;
  static constexpr std::size_t WritebackStep = std::size_t(8) << 20;
  std::string path_;    // as the caller named it, for the message
  std::string target_;  // the file replaced: path_, or the file its symbolic links lead to
  std::string tempPath_;
  std::string buffer_;
  int fd_ = -1;
  bool named_ = false;    // the new file has the name tempPath_
  bool inPlace_ = false;  // no new file: the old one is overwritten at commit
  bool finished_ = false;
  bool committed_ = false;
  std::size_t written_ = 0;
  std::size_t writebackFrom_ = 0;  // the first byte not yet handed to the disk's writeback
  // Starting the writeback of a piece (building its requests to the disk) costs a
  // millisecond or more: a thread of its own does it while the next piece is written.
  class Writeback;
  std::unique_ptr<Writeback> writeback_;
  void endWriteback();
};

// Syncs a file's directory, so that a rename or link in it survives a power loss.
void syncDirectoryOf(const std::string &path);

bool fileExists(const std::string &path);

}  // namespace platform
