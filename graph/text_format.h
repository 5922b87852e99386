#pragma once

#include <string>

// The program's number and line formats, in one place.
//
// Integers are written in plain decimal. Real numbers use the general format
// with six significant digits, as a default-configured output stream writes
// them (10, 12.5, 0.0001, 1e-05, 1.23457e+06). Every line of the transcript
// goes out through writeLine, which ends it with a newline and a flush. When
// standard output cannot be written, writeLine, write and flush end the
// program: one line "kruskal: write error: <reason>" on standard error, exit
// status 1.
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

// Writes `line` and a line end (newline plus flush) to standard output, then
// empties `line` so that the caller can assemble the next one in it.
void writeLine(std::string& line);

// Writes `line`, which already ends with its newline, and flushes: the same
// line end as writeLine, for a line kept ready, which stays as it is.
void writeEndedLine(const std::string& line);

// Writes `piece` to standard output with no line end and no flush.
void write(const std::string& piece);

// Sends what standard output still holds, before the program waits for input.
void flush();

}  // namespace text
