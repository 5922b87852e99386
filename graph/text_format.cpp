#include "graph/text_format.h"

#include <charconv>
#include <cstdint>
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
  std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
  std::cout.flush();
  line.clear();
}

void write(const std::string& piece) {
  std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
}

}  // namespace text
