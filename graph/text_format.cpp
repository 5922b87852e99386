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

namespace {

// Hands a whole line to standard output's stream buffer and flushes it, so the
// line leaves in one write. This is what ostream::write and ostream::flush do,
// without the two sentries they build per call (the program never ties
// standard output or sets unitbuf on it); a failure marks the stream bad, as
// they would.
void putLine(const char* data, std::size_t size) {
  std::streambuf* buffer = std::cout.rdbuf();
  const auto count = static_cast<std::streamsize>(size);
  if (buffer == nullptr || buffer->sputn(data, count) != count || buffer->pubsync() == -1)
    std::cout.setstate(std::ios::badbit);
}

}  // namespace

void writeLine(std::string& line) {
  line += '\n';
  errno = 0;
  putLine(line.data(), line.size());
  exitIfNotWritten();
  line.clear();
}

void writeEndedLine(const std::string& line) {
  errno = 0;
  putLine(line.data(), line.size());
  exitIfNotWritten();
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
