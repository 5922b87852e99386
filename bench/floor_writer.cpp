// The floor the program is measured against: writes a file to standard output
// with one write() per line, which is what a line end (newline plus flush)
// costs at the least. The file is mapped with its pages populated up front,
// so the timed work is the writes and little else.
//
//   floor_writer transcript.out > /dev/null
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor_writer FILE\n");
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    std::fprintf(stderr, "floor_writer: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) return 0;
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (map == MAP_FAILED) {
    std::fprintf(stderr, "floor_writer: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  ::close(fd);

  const char* begin = static_cast<const char*>(map);
  const char* const end = begin + size;
  while (begin < end) {
    const void* newline = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
    const char* lineEnd = newline != nullptr ? static_cast<const char*>(newline) + 1 : end;
    if (!writeAll(begin, static_cast<std::size_t>(lineEnd - begin))) return 1;
    begin = lineEnd;
  }
  return 0;
}
