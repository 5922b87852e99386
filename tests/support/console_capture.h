#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Points std::cin at a fixed text and std::cout at a string while it lives, so
// that code which talks to the console can be driven and checked in-process.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input = "")
      : in(input), oldIn(std::cin.rdbuf(in.rdbuf())), oldOut(std::cout.rdbuf(out.rdbuf())) {}
  ~ConsoleCapture() {
    std::cout.rdbuf(oldOut);
    std::cin.rdbuf(oldIn);
  }

  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Everything written to std::cout since the last call.
  std::string takeOutput() {
    std::string text = out.str();
    out.str("");
    return text;
  }

  // The part of the input that no read has taken yet.
  std::string unreadInput() {
    const std::streamoff taken = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    return in.str().substr(static_cast<std::size_t>(taken));
  }

 private:
  std::istringstream in;
  std::ostringstream out;
  std::streambuf* oldIn;   // restored on destruction
  std::streambuf* oldOut;  // restored on destruction
};
