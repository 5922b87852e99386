#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "app/number_scanner.h"

// The program's console: it reads the user's numbers from one stream and
// writes the whole transcript to another. Apart from main, which binds it to
// the standard streams, nothing else in the program touches either.
//
// Each write call writes one whole line, or one prompt, and leaves the
// caller's text as it was. A line end is a newline and a flush, so each line
// leaves in one write; a prompt has no line end and waits in the buffer until
// the next read, since before every read whatever is pending goes out and the
// user sees what is being asked. Output that cannot be written ends the run:
// the call that found it marks the output stream bad and throws WriteError
// with the reason, and nothing more is written or read.
class Console {
 public:
  Console(std::istream& _in, std::ostream& _out) : in(_in), out(_out), scanner(_in) {}

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `text` and a line end.
  void line(std::string_view text);
  void blankLine() { line({}); }
  // Writes `text` with no line end and no flush.
  void prompt(std::string_view text);

  // The dialogue's number readers. Each takes one number as formatted input
  // does: leading whitespace is skipped, the number ends at the first
  // character that cannot continue it, and that character stays in the input.
  // Tokens of any length are read in constant memory.
  //
  // getIntegerInput() and getDoubleInput() retry: a token that is not a
  // number (or is out of range) is thrown away with the rest of its line, a
  // retry message is printed, and the reader tries again. Neither prints a
  // prompt or checks a range. Once the input has ended or cannot be read,
  // every read fails and retrying is pointless: the reader then returns at
  // once, and inputEnded() is true.
  int getIntegerInput();
  double getDoubleInput();

  // One plain read with no retry, with the result of `in >> value`: a token
  // that is not a number sets `value` to 0 and one beyond the int range to the
  // nearer limit, both leaving the input failed; at end of input `value` keeps
  // what it held.
  void readInteger(int& value);

  // True when the last read failed because the input has ended or cannot be
  // read.
  bool inputEnded() const { return in.fail() && (in.eof() || in.bad()); }

  // The errno value of the read that found the input unreadable (closed, a
  // directory, a device error); 0 while the input only ever ended normally.
  int readError() const { return scanner.readError(); }

 private:
  // Sends what the output's buffer holds.
  void flush();
  [[noreturn]] void failWrite();
  void scan(int& value);
  void scan(double& value);
  template <typename Number>
  Number readNumber(std::string_view retryMessage);

  std::istream& in;       // the numbers typed by the user
  std::ostream& out;      // the transcript; bad once a write has failed
  NumberScanner scanner;  // reads `in`
  std::string pending;    // a long line being written, with its newline
};
