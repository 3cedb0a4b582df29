#pragma once
// Whether the records of a catalogue file stand exactly as AnbieterWrite writes them: the
// tags N A B S I G P in this order and in upper case, each line ended by CR LF, values
// without blanks at their ends, no line longer than 255 characters, a name and an address
// in every record, and one empty line behind each record. Such a file reads into rows that
// a save writes back byte for byte.
#include <cstddef>
#include <string_view>

namespace catalog {

class WrittenFormCheck {
 public:
  // One line behind the header, as it stands in `chunk` (the line end follows it there).
  void line(std::string_view line, std::string_view chunk) {
    if (!written_) return;
    const char *end = line.data() + line.size();
    const char *chunkEnd = chunk.data() + chunk.size();
    written_ = end + 1 < chunkEnd && end[0] == '\r' && end[1] == '\n';
    if (step_ == 7) {
      written_ = written_ && line.empty();
      step_ = 0;
    } else {
      static constexpr char Tags[] = "NABSIGP";
      const bool needsValue = step_ < 2;  // Name and Address
      written_ = written_ && line.size() >= (needsValue ? 3u : 2u) && line.size() <= 255 && line[0] == Tags[step_] &&
                 line[1] == ':' && (line.size() == 2 || (line[2] != ' ' && line.back() != ' '));
      ++step_;
    }
    bytes_ += line.size() + 2;
  }

  // A whole record of `bytes` (its empty line included) that the caller found written.
  void writtenRecord(std::size_t bytes) {
    written_ = written_ && step_ == 0;
    bytes_ += bytes;
  }

  // The size a file in the written form has with these records (the header line included),
  // or npos when the lines were not in the written form. Equal to the file's size, it also
  // tells that the header was the file's first line and nothing followed the last record.
  std::size_t writtenSize() const { return inWrittenForm() ? HeaderLineSize + bytes_ : std::size_t(-1); }

  // For a file read in parts that each begin with a record: the parts' checks in file order.
  void join(const WrittenFormCheck &next) {
    written_ = inWrittenForm() && next.written_;
    step_ = next.step_;
    bytes_ += next.bytes_;
  }

 private:
  bool inWrittenForm() const { return written_ && step_ == 0; }
  static constexpr std::size_t HeaderLineSize = 13;  // "[NET-DATEN]" CR LF
  bool written_ = true;
  int step_ = 0;  // the line of the record that comes next, 7 for the empty line
  std::size_t bytes_ = 0;
};

}  // namespace catalog
