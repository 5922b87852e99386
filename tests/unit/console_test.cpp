#include "app/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/write_error.h"
#include "tests/support/console_capture.h"

namespace {

const std::string kNotAnInteger = "That's not an integer - please try again: ";
const std::string kNotAFloat = "That's not a float - please try again: ";

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// One read from `input`: the value it gives, what stays in the input, how many
// retry messages it prints, and whether the input has ended afterwards (the
// value is then of no interest).
template <typename Number>
struct ReadCase {
  const char* input;
  Number value;
  const char* left;
  int retries;
  bool ended;
};

template <typename Number>
void checkRead(const ReadCase<Number>& row, Number (Console::*reader)(),
               const std::string& retryMessage) {
  SCOPED_TRACE(testing::Message() << "input \"" << row.input << "\"");
  ConsoleCapture io(row.input);
  const Number value = (io.console().*reader)();
  EXPECT_EQ(io.console().inputEnded(), row.ended);
  if (!row.ended) {
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << "a zero keeps its sign";
  }
  EXPECT_EQ(io.takeOutput(), repeated(retryMessage, row.retries));
  EXPECT_EQ(io.unreadInput(), row.left);
}

TEST(NumberReaders, IntegerTokens) {
  const ReadCase<int> rows[] = {
      {"42 rest", 42, " rest", 0, false},
      {" \n\t-7\n", -7, "\n", 0, false},
      {"+3x", 3, "x", 0, false},
      {"1.5 2", 1, ".5 2", 0, false},
      {"0x1A", 0, "x1A", 0, false},
      {"2147483647 ", INT_MAX, " ", 0, false},
      {"-2147483648 ", INT_MIN, " ", 0, false},
      // The last number of the input, with nothing after it, is still read.
      {"12", 12, "", 0, false},
  };
  for (const auto& row : rows) checkRead(row, &Console::getIntegerInput, kNotAnInteger);
}

TEST(NumberReaders, IntegerRetryDiscardsTheRestOfTheLine) {
  const ReadCase<int> rows[] = {
      {"x 1 2\n5 6", 5, " 6", 1, false},
      {".5 9\n3\n", 3, "\n", 1, false},
      {"- 3\n4 ", 4, " ", 1, false},
      {"+\n4 ", 4, " ", 1, false},
      // Beyond 32 bits on either side is not an integer, not a clamped one.
      {"2147483648 1\n-2147483649 1\n8 ", 8, " ", 2, false},
      {"99999999999\n-1 ", -1, " ", 1, false},
      {"x\n\ny\n3 ", 3, " ", 2, false},
  };
  for (const auto& row : rows) checkRead(row, &Console::getIntegerInput, kNotAnInteger);
}

TEST(NumberReaders, IntegerAtEndOfInput) {
  const ReadCase<int> rows[] = {
      {"", 0, "", 0, true},
      {"  \n \n", 0, "", 0, true},
      // A bad token whose discard reaches the end: one message, then the end.
      {"x", 0, "", 1, true},
      {"x 1 2\n", 0, "", 1, true},
      // A token cut short by the end of the input.
      {"-", 0, "", 0, true},
  };
  for (const auto& row : rows) checkRead(row, &Console::getIntegerInput, kNotAnInteger);
}

TEST(NumberReaders, RealTokens) {
  const ReadCase<double> rows[] = {
      {"10 ", 10.0, " ", 0, false},
      {"12.5x", 12.5, "x", 0, false},
      {"\n -2.5\n", -2.5, "\n", 0, false},
      {"1e-5 ", 1e-5, " ", 0, false},
      {"1.5E3 ", 1500.0, " ", 0, false},
      {"2.718281 ", 2.718281, " ", 0, false},
      {".5 ", 0.5, " ", 0, false},
      {"5. ", 5.0, " ", 0, false},
      {"+7 ", 7.0, " ", 0, false},
      {"1e5x", 1e5, "x", 0, false},
      {"1.7976931348623157e308 ", 1.7976931348623157e308, " ", 0, false},
      {"3", 3.0, "", 0, false},
      {"-0 ", -0.0, " ", 0, false},
  };
  for (const auto& row : rows) checkRead(row, &Console::getDoubleInput, kNotAFloat);
}

TEST(NumberReaders, RealRetryDiscardsTheRestOfTheLine) {
  const ReadCase<double> rows[] = {
      {"1e400\n2 ", 2.0, " ", 1, false}, {"-1e400\n2 ", 2.0, " ", 1, false},
      {"1e 6\n3 ", 3.0, " ", 1, false},  {"1e+ 9\n3", 3.0, "", 1, false},
      {"-.\n4 ", 4.0, " ", 1, false},    {"inf\nnan\n6 ", 6.0, " ", 2, false},
      {"x 1\n2 ", 2.0, " ", 1, false},
  };
  for (const auto& row : rows) checkRead(row, &Console::getDoubleInput, kNotAFloat);
}

TEST(NumberReaders, RealAtEndOfInput) {
  const ReadCase<double> rows[] = {
      {"", 0, "", 0, true},     {"\n\n", 0, "", 0, true}, {"x", 0, "", 1, true},
      {"1e\n", 0, "", 1, true}, {"1e", 0, "", 0, true},
  };
  for (const auto& row : rows) checkRead(row, &Console::getDoubleInput, kNotAFloat);
}

// Keeps what the console hands over, and what had arrived at each flush. With
// `failWith` set, a write or a flush fails as a full disk does, with that
// errno.
class RecordingBuffer : public std::streambuf {
 public:
  std::string received;
  std::vector<std::string> flushed;  // `received` at each flush
  int failWith = 0;
  bool failOnFlushOnly = false;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (failWith != 0 && !failOnFlushOnly) {
      errno = failWith;
      return 0;
    }
    received.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  int sync() override {
    if (failWith != 0) {
      errno = failWith;
      return -1;
    }
    flushed.push_back(received);
    return 0;
  }
};

TEST(ConsoleOutput, EveryLineEndFlushesAndAPromptWaitsForTheNextRead) {
  RecordingBuffer sink;
  std::ostream out(&sink);
  std::istringstream in("7 8");
  Console console(in, out);

  const std::string text = "kept";
  console.line(text);
  EXPECT_EQ(text, "kept") << "the caller's text is left alone";
  console.prompt("ask: ");
  console.blankLine();
  console.prompt("n? ");
  EXPECT_EQ(sink.flushed, (std::vector<std::string>{"kept\n", "kept\nask: \n"}));
  EXPECT_EQ(console.getIntegerInput(), 7);
  EXPECT_EQ(sink.flushed.back(), "kept\nask: \nn? ") << "the prompt is out before the read";
  console.line("");
  EXPECT_EQ(sink.received, "kept\nask: \nn? \n");

  // A line longer than the file buffer copies, such as a viewer link of a
  // large graph, is joined to its newline before it is handed over.
  for (const std::size_t length : {1022, 1023, 1024, 5000}) {
    const std::string longLine(length, 'x');
    sink.received.clear();
    console.line(longLine);
    EXPECT_EQ(sink.received, longLine + "\n") << length << " characters";
    EXPECT_EQ(sink.flushed.back(), longLine + "\n");
  }
}

TEST(ConsoleOutput, AFailedWriteThrowsWithTheReasonAndNothingMoreIsRead) {
  const struct {
    const char* name;
    bool failOnFlushOnly;
    bool throughRead;  // the failure is found by the flush before a read
  } rows[] = {
      {"line, write fails", false, false},
      {"line, flush fails", true, false},
      {"prompt, write fails", false, true},
      {"prompt, flush before the read fails", true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingBuffer sink;
    sink.failWith = ENOSPC;
    sink.failOnFlushOnly = row.failOnFlushOnly;
    std::ostream out(&sink);
    std::istringstream in("5 6");
    Console console(in, out);
    int errorNumber = 0;
    try {
      if (row.throughRead) {
        console.prompt("n? ");
        console.getIntegerInput();
      } else {
        console.line("a line");
      }
    } catch (const WriteError& failure) {
      errorNumber = failure.errorNumber;
    }
    EXPECT_EQ(errorNumber, ENOSPC);
    EXPECT_TRUE(out.bad()) << "what is still buffered is never tried again";
    EXPECT_EQ(in.tellg(), 0) << "no input is taken once the output has failed";
  }
}

}  // namespace
