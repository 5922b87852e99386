#pragma once

#include <istream>
#include <string>

// Formatted number input over any input stream, giving exactly what `in >> value`
// gives for an int or a double: the same whitespace skipped, the same characters
// taken and left behind, the same value and the same stream state. Unlike the
// stream's own extractors it reads a token of any length in constant memory, and
// it keeps the reason why the input could not be read.
//
// Every operation sets the stream's state as the corresponding stream operation
// does: failbit when no number could be read, eofbit when the input ran out,
// badbit when it could not be read at all.
class NumberScanner {
 public:
  explicit NumberScanner(std::istream& _in) : in(_in) {}

  NumberScanner(const NumberScanner&) = delete;
  NumberScanner& operator=(const NumberScanner&) = delete;

  // As `in >> value`: an optional sign and decimal digits. No digit gives 0 and
  // a failed read; a number beyond the int range gives the nearer limit and a
  // failed read; end of input before any digit leaves `value` unchanged.
  void readInt(int& value);

  // As `in >> value`: an optional sign, digits with at most one decimal point,
  // and an optional exponent. A token that does not complete a number gives 0
  // and a failed read; a number beyond the double range gives the largest
  // double of its sign and a failed read; one too small to represent reads as
  // zero or a subnormal; end of input before the token leaves `value` unchanged.
  void readDouble(double& value);

  // As `in.ignore(<no limit>, '\n')`: throws away the rest of the current line,
  // its newline included.
  void skipLine();

  // The errno value of the read that found the input unreadable, 0 while every
  // read could be carried out.
  int readError() const { return error; }

 private:
  bool startToken();
  template <typename Read>
  void guarded(Read read);
  void markUnreadable(int errorNumber);
  void finishReal(double& value, bool complete, bool negative, double magnitude,
                  std::char_traits<char>::int_type next);

  std::istream& in;         // the stream read; its state is set as its own extractors would set it
  std::string significand;  // a double as strtod reads it: ".", its significant digits (at most
                            // a fixed count), then "e" and the exponent
  int error = 0;            // errno of the first failed read; 0 when none failed
};
