#include "app/number_readers.h"

#include <iostream>
#include <limits>
#include <string>

#include "graph/text_format.h"

namespace {

bool cannotReadMore() { return std::cin.eof() || std::cin.bad(); }

template <typename Number>
Number readNumber(const std::string& retryMessage) {
  Number value{};
  std::cin >> value;
  while (std::cin.fail() && !cannotReadMore()) {
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // No line end: standard input is tied to standard output, so the message
    // is flushed just before the next read waits for input.
    text::write(retryMessage);
    std::cin >> value;
  }
  return value;
}

}  // namespace

int getIntegerInput() { return readNumber<int>("That's not an integer - please try again: "); }

double getDoubleInput() { return readNumber<double>("That's not a float - please try again: "); }

bool inputEnded() { return std::cin.fail() && cannotReadMore(); }
