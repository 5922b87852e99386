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

char* formatInt(char* first, char* last, long long value) {
  return std::to_chars(first, last, value).ptr;
}

char* formatReal(char* first, char* last, double value) {
  // Precision 6 in the general format is exactly what printf's %g and an
  // output stream's default floating-point notation produce.
  return std::to_chars(first, last, value, std::chars_format::general, 6).ptr;
}

namespace {

void appendRange(std::string& out, const char* first, const char* last) {
  out.append(first, static_cast<std::size_t>(last - first));
}

}  // namespace

void appendInt(std::string& out, long long value) {
  char buffer[32];
  appendRange(out, buffer, formatInt(buffer, buffer + sizeof buffer, value));
}

void appendReal(std::string& out, double value) {
  char buffer[32];  // "-1.23457e+308" fits easily
  appendRange(out, buffer, formatReal(buffer, buffer + sizeof buffer, value));
}

void appendPointer(std::string& out, const void* pointer) {
  char buffer[32];
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  out += "0x";
  appendRange(out, buffer, std::to_chars(buffer, buffer + sizeof buffer, address, 16).ptr);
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
