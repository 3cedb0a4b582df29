#include "platform/Expand.h"

#include <mspack.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::int32_t errorOf(int mspackError) {
  switch (mspackError) {
    case MSPACK_ERR_OPEN:
      return LzErrorBadInHandle;
    case MSPACK_ERR_WRITE:
      return LzErrorWrite;
    case MSPACK_ERR_NOMEMORY:
      return LzErrorGlobalAlloc;
    case MSPACK_ERR_DATAFORMAT:
      return LzErrorUnknownAlg;
    default:
      return LzErrorRead;
  }
}

std::int32_t sizeResult(long long size) {
  return size > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : std::int32_t(size);
}

// The file starts with the signature of the SZDD format.
bool isSzdd(std::FILE *in) {
  static const unsigned char signature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
  unsigned char head[8];
  bool found = std::fread(head, 1, sizeof head, in) == sizeof head &&
               std::equal(std::begin(head), std::end(head), std::begin(signature));
  std::rewind(in);
  return found;
}

std::int32_t expandSzdd(const std::string &source, const std::string &target) {
  msszdd_decompressor *decompressor = mspack_create_szdd_decompressor(nullptr);
  if (!decompressor) return LzErrorGlobalAlloc;
  std::int32_t result = 0;
  msszddd_header *header = decompressor->open(decompressor, source.c_str());
  if (!header) {
    result = errorOf(decompressor->last_error(decompressor));
  } else {
    int error = decompressor->extract(decompressor, header, target.c_str());
    decompressor->close(decompressor, header);
    if (error != MSPACK_ERR_OK) {
      result = errorOf(error);
    } else {
      struct stat info {};
      result = ::stat(target.c_str(), &info) == 0 ? sizeResult(info.st_size) : LzErrorWrite;
    }
  }
  mspack_destroy_szdd_decompressor(decompressor);
  return result;
}

std::int32_t copyPlain(std::FILE *in, std::FILE *out) {
  char buffer[1 << 16];
  long long total = 0;
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    if (std::fwrite(buffer, 1, got, out) != got) return LzErrorWrite;
    total += (long long)got;
  }
  if (std::ferror(in)) return LzErrorRead;
  if (std::fflush(out) != 0) return LzErrorWrite;
  return sizeResult(total);
}

}  // namespace

std::int32_t expandFile(const std::string &source, const std::string &target) {
  struct stat targetInfo {};
  if (::stat(target.c_str(), &targetInfo) == 0 && !(targetInfo.st_mode & S_IWUSR)) return LzErrorBadOutHandle;
  File in(std::fopen(source.c_str(), "rb"));
  File out(std::fopen(target.c_str(), "wb"));
  if (!out) return LzErrorBadOutHandle;
  if (!in) return LzErrorBadInHandle;

  std::int32_t result = isSzdd(in.get()) ? expandSzdd(source, target) : copyPlain(in.get(), out.get());
  if (std::fclose(out.release()) != 0 && result >= 0) result = LzErrorWrite;

  if (result < 0) {
    // Whatever came through before the error is of no use: the target stays empty.
    if (std::FILE *empty = std::fopen(target.c_str(), "wb")) std::fclose(empty);
    return result;
  }
  struct stat sourceInfo {};
  if (::stat(source.c_str(), &sourceInfo) == 0 && (sourceInfo.st_mode & 0111)) {
    struct stat written {};
    if (::stat(target.c_str(), &written) == 0)
      ::chmod(target.c_str(), (written.st_mode & 07777) | (sourceInfo.st_mode & 0111));
  }
  return result;
}

}  // namespace platform
