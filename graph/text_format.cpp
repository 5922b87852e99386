#include "graph/text_format.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <system_error>

namespace text {

namespace {

template <typename... Args>
void appendChars(std::string& out, Args... args) {
  char buffer[32];  // "-1.23457e+308" and a 64-bit integer both fit easily
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, args...);
  out.append(buffer, result.ptr);
}

// Output that could not be written leaves the transcript incomplete, and the
// user can no longer see what is being asked: the program says why on standard
// error and stops at once, without reading more input and without retrying
// what is still buffered. `errno` was cleared before the attempt, so it holds
// the reason of the write that failed.
void exitIfNotWritten() {
  if (std::cout.good()) return;
  const int error = errno;
  std::fprintf(stderr, "kruskal: write error: %s\n",
               error != 0 ? std::strerror(error) : "standard output failed");
  std::_Exit(1);
}

}  // namespace

void appendInt(std::string& out, long long value) { appendChars(out, value); }

void appendReal(std::string& out, double value) {
  // Precision 6 in the general format is exactly what printf's %g and an
  // output stream's default floating-point notation produce.
  appendChars(out, value, std::chars_format::general, 6);
}

void appendPointer(std::string& out, const void* pointer) {
  out += "0x";
  appendChars(out, reinterpret_cast<std::uintptr_t>(pointer), 16);
}

void writeLine(std::string& line) {
  line += '\n';
  errno = 0;
  std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
  std::cout.flush();
  exitIfNotWritten();
  line.clear();
}

void write(const std::string& piece) {
  errno = 0;
  std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  exitIfNotWritten();
}

void flush() {
  errno = 0;
  std::cout.flush();
  exitIfNotWritten();
}

}  // namespace text
