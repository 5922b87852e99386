#pragma once

#include <sstream>
#include <string>

#include "app/console.h"

// A console that reads a fixed text and writes into a string, so that code
// which talks to the user can be driven and checked in-process.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input = "") : in(input), capture(in, out) {}

  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Everything written since the last call.
  std::string takeOutput() {
    std::string text = out.str();
    out.str("");
    return text;
  }

  // The console over the two streams.
  Console& console() { return capture; }

  // The part of the input that no read has taken yet.
  std::string unreadInput() {
    const std::streamoff taken = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    return in.str().substr(static_cast<std::size_t>(taken));
  }

 private:
  std::istringstream in;
  std::ostringstream out;
  Console capture;  // reads `in`, writes `out`
};
