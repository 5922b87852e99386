/*
 * One scanner serves the whole run, so the errno it keeps from a failed read is still there when
 * inputReadError() asks. The outcome of each read travels in the state of std::cin, which the
 * retry loop and inputEnded() both test.
 */
#include "app/number_readers.h"

#include <iostream>
#include <string>

#include "app/number_scanner.h"
#include "graph/text_format.h"

namespace {

NumberScanner& standardInput() {
  static NumberScanner scanner(std::cin);
  return scanner;
}

bool cannotReadMore() { return std::cin.eof() || std::cin.bad(); }

void scan(int& value) {
  text::flush();
  standardInput().readInt(value);
}

void scan(double& value) {
  text::flush();
  standardInput().readDouble(value);
}

template <typename Number>
Number readNumber(const std::string& retryMessage) {
  Number value{};
  scan(value);
  while (std::cin.fail() && !cannotReadMore()) {
    // The state is cleared first because skipLine() takes nothing from a failed stream: the bad
    // token would stay and the loop would never end.
    std::cin.clear();
    standardInput().skipLine();
    // No line end: the message is flushed just before the next read waits.
    text::write(retryMessage);
    scan(value);
  }
  return value;
}

}  // namespace

int getIntegerInput() {
  static const std::string retryMessage = "That's not an integer - please try again: ";
  return readNumber<int>(retryMessage);
}

double getDoubleInput() {
  static const std::string retryMessage = "That's not a float - please try again: ";
  return readNumber<double>(retryMessage);
}

void readInteger(int& value) { scan(value); }

bool inputEnded() { return std::cin.fail() && cannotReadMore(); }

int inputReadError() { return standardInput().readError(); }
