#include "graph/text_format.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace text {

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

}  // namespace text
