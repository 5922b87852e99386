#pragma once

#include <string>

// The program's number formats, in one place.
//
// Integers are written in plain decimal. Real numbers use the general format
// with six significant digits, as a default-configured output stream writes
// them (10, 12.5, 0.0001, 1e-05, 1.23457e+06).
namespace text {

void appendInt(std::string& out, long long value);

void appendReal(std::string& out, double value);

// The same two formats written into [first, last), for text kept outside a
// string; each returns the end of what it wrote. The room must suffice: 20
// characters hold any integer here, 13 any real number.
char* formatInt(char* first, char* last, long long value);
char* formatReal(char* first, char* last, double value);

// "0x" followed by lowercase hexadecimal digits without leading zeros.
void appendPointer(std::string& out, const void* pointer);

}  // namespace text
