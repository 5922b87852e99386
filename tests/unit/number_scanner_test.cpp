#include "app/number_scanner.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <new>
#include <random>
#include <sstream>
#include <string>

// The scanner must read exactly as the stream's own `>>` does. Every row is
// checked twice: the stream's extractor must give what the row says (so the
// row describes the standard behaviour, not ours), and so must the scanner.

namespace {

constexpr std::ios_base::iostate good = std::ios_base::goodbit;
constexpr std::ios_base::iostate fail = std::ios_base::failbit;
constexpr std::ios_base::iostate eof = std::ios_base::eofbit;

template <typename Number>
struct Outcome {
  Number value;
  std::ios_base::iostate state;
  std::string left;  // what a later read would find
};

bool sameValue(int a, int b) { return a == b; }

// Sign included, so that -0 differs from 0.
bool sameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::string restOf(std::istream& in) {
  std::string rest;
  std::streambuf& source = *in.rdbuf();
  for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
    rest += static_cast<char>(c);
  }
  return rest;
}

template <typename Number>
Outcome<Number> readWithStream(const std::string& text, Number start) {
  std::istringstream in(text);
  Number value = start;
  in >> value;
  const std::ios_base::iostate state = in.rdstate();
  return {value, state, restOf(in)};
}

// Where the next read starts, found without touching the stream's state.
std::streamoff position(std::istream& in) {
  return in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

void scanInto(NumberScanner& scanner, int& value) { scanner.readInt(value); }
void scanInto(NumberScanner& scanner, double& value) { scanner.readDouble(value); }

template <typename Number>
Outcome<Number> readWithScanner(const std::string& text, Number start) {
  std::istringstream in(text);
  NumberScanner scanner(in);
  Number value = start;
  scanInto(scanner, value);
  const std::ios_base::iostate state = in.rdstate();
  return {value, state, restOf(in)};
}

template <typename Number>
struct Row {
  std::string input;
  Number value;  // what the read leaves in a variable that held `start`
  std::ios_base::iostate state;
  std::string left;
};

template <typename Number>
void checkRows(const Row<Number>* rows, std::size_t count, Number start) {
  for (std::size_t i = 0; i < count; ++i) {
    const Row<Number>& row = rows[i];
    const std::string shown = row.input.size() > 40 ? row.input.substr(0, 40) + "..." : row.input;
    SCOPED_TRACE(testing::Message() << "input \"" << shown << "\"");
    for (const Outcome<Number>& got :
         {readWithStream(row.input, start), readWithScanner(row.input, start)}) {
      EXPECT_TRUE(sameValue(got.value, row.value)) << got.value << " instead of " << row.value;
      EXPECT_EQ(got.state, row.state);
      EXPECT_EQ(got.left, row.left);
    }
  }
}

TEST(NumberScanner, IntegerTokensAsTheStreamReadsThem) {
  const Row<int> rows[] = {
      {"42 rest", 42, good, " rest"},
      {"-17", -17, eof, ""},
      {"+5,", 5, good, ","},
      {"007 ", 7, good, " "},
      {"\r\n\t\f\v 3\r\n", 3, good, "\r\n"},
      {"1.5", 1, good, ".5"},
      {"0x1F", 0, good, "x1F"},
      {"1e5", 1, good, "e5"},
      // Out of range: the nearer limit, the whole digit run taken, a failed read.
      {"2147483647 ", INT_MAX, good, " "},
      {"2147483648 ", INT_MAX, fail, " "},
      {"-2147483648", INT_MIN, eof, ""},
      {"-2147483649 x", INT_MIN, fail, " x"},
      {"99999999999999999999999999", INT_MAX, fail | eof, ""},
      {"-99999999999999999999999999-", INT_MIN, fail, "-"},
      // Not a number: 0, and a sign is taken with it.
      {"x 1", 0, fail, "x 1"},
      {"-x", 0, fail, "x"},
      {"- 1", 0, fail, " 1"},
      {"+", 0, fail | eof, ""},
      {".5", 0, fail, ".5"},
      {std::string("\0 5", 3), 0, fail, std::string("\0 5", 3)},
      {"\xEF\xBB\xBF"
       "4",
       0, fail,
       "\xEF\xBB\xBF"
       "4"},
      // End of input before a token: the variable keeps what it held.
      {"", 7, fail | eof, ""},
      {" \n\t\r\n", 7, fail | eof, ""},
  };
  checkRows(rows, std::size(rows), 7);
}

TEST(NumberScanner, RealTokensAsTheStreamReadsThem) {
  const std::string halfway = "9007199254740993";  // 2^53 + 1, halfway between two doubles
  const Row<double> rows[] = {
      {"12.5x", 12.5, good, "x"},
      {".5", 0.5, eof, ""},
      {"5. ", 5.0, good, " "},
      {"-0", -0.0, eof, ""},
      {"1E+2 ", 100.0, good, " "},
      {"1e-2\n", 0.01, good, "\n"},
      {"0.e5 ", 0.0, good, " "},
      {"1.2.3", 1.2, good, ".3"},
      {"1e5e6", 1e5, good, "e6"},
      {"1e5.5", 1e5, good, ".5"},
      {"0x1p3", 0.0, good, "x1p3"},
      // Tokens that begin a number without completing it.
      {"1e", 0.0, fail | eof, ""},
      {"1e ", 0.0, fail, " "},
      {"1ex", 0.0, fail, "x"},
      {"1e+", 0.0, fail | eof, ""},
      {"1e+x", 0.0, fail, "x"},
      {"-", 0.0, fail | eof, ""},
      {".", 0.0, fail | eof, ""},
      {"+.e", 0.0, fail, "e"},
      {".e1", 0.0, fail, "e1"},
      {"e5", 0.0, fail, "e5"},
      {"inf", 0.0, fail, "inf"},
      {"nan ", 0.0, fail, "nan "},
      {"-inf", 0.0, fail, "inf"},
      // Beyond the range of a double: the largest double, a failed read.
      {"1e400", DBL_MAX, fail | eof, ""},
      {"-1e400 ", -DBL_MAX, fail, " "},
      {"1e99999999999999999999 ", DBL_MAX, fail, " "},
      {"1" + std::string(400, '0') + " ", DBL_MAX, fail, " "},
      // Too small to represent: zero or a subnormal, and no failure.
      {"1e-400 ", 0.0, good, " "},
      {"-1e-400 ", -0.0, good, " "},
      {"4e-320 ", 4e-320, good, " "},
      {"1e-99999999999999999999 ", 0.0, good, " "},
      {"0e99999999999 ", 0.0, good, " "},
      // Long tokens: the point, leading zeros and the exponent all count.
      {"0." + std::string(1000, '0') + "1e1000 ", 0.1, good, " "},
      {"1" + std::string(300, '0') + "e-300 ", 1.0, good, " "},
      {std::string(1000, '0') + "2.5", 2.5, eof, ""},
      {"0." + std::string(2000, '3') + " ", 1.0 / 3, good, " "},
      {"1e0000000000000000000000005 ", 1e5, good, " "},
      // Digits far beyond the first few hundred still decide a halfway case.
      {halfway + " ", 9007199254740992.0, good, " "},
      {halfway + "." + std::string(900, '0') + " ", 9007199254740992.0, good, " "},
      {halfway + "." + std::string(900, '0') + "1 ", 9007199254740994.0, good, " "},
      {"0.0" + halfway + std::string(900, '0') + "1e17 ", 9007199254740994.0, good, " "},
      {"", 7.0, fail | eof, ""},
  };
  checkRows(rows, std::size(rows), 7.0);
}

TEST(NumberScanner, SkipLineTakesTheNewlineAndStopsAtTheEnd) {
  // Each step is taken by the stream's ignore() and by the scanner, on two
  // copies of the text: both must reach the same position in the same state.
  const std::string text = "junk 1 2\n3 x";
  std::istringstream byStream(text);
  std::istringstream byScanner(text);
  NumberScanner scanner(byScanner);
  const struct {
    bool readFirst;  // read a number ahead of the skip
    std::streamoff position;
    std::ios_base::iostate state;
  } steps[] = {
      {false, 9, good},        // just past the newline
      {true, 12, eof},         // "3", then " x" up to the end
      {false, 12, eof | fail}  // nothing left to skip
  };
  for (const auto& step : steps) {
    if (step.readFirst) {
      int expected = 0;
      int actual = 0;
      byStream >> expected;
      scanner.readInt(actual);
      EXPECT_EQ(actual, expected);
    }
    byStream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    scanner.skipLine();
    EXPECT_EQ(position(byStream), step.position);
    EXPECT_EQ(position(byScanner), step.position);
    EXPECT_EQ(byStream.rdstate(), step.state);
    EXPECT_EQ(byScanner.rdstate(), step.state);
  }
}

TEST(NumberScanner, ReadsNothingFromAFailedStream) {
  std::istringstream in("5 6");
  NumberScanner scanner(in);
  in.setstate(fail);
  int value = 7;
  scanner.readInt(value);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(in.rdstate(), fail);
  EXPECT_EQ(restOf(in), "5 6");
}

// A source that delivers `text` and then fails the way a file buffer does when
// read() fails: by throwing, with errno in the exception.
class FailingSource : public std::streambuf {
 public:
  explicit FailingSource(std::string _text) : text(std::move(_text)) {
    setg(text.data(), text.data(), text.data() + text.size());
  }

 protected:
  int_type underflow() override {
    throw std::ios_base::failure("read failed", std::error_code(EISDIR, std::system_category()));
  }

 private:
  std::string text;
};

TEST(NumberScanner, UnreadableInputSetsBadbitAndKeepsTheReason) {
  struct {
    const char* text;
    bool viaReal;
    std::ios_base::iostate state;  // as the stream's extractor leaves it
  } rows[] = {
      {"", false, std::ios_base::badbit | fail},  // while skipping white space
      {"  ", true, std::ios_base::badbit | fail},
      {"12", false, std::ios_base::badbit},  // in the middle of the number
      {"1.5e", true, std::ios_base::badbit},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    for (bool withStream : {true, false}) {
      FailingSource source(row.text);
      std::istream in(&source);
      NumberScanner scanner(in);
      int i = 7;
      double d = 7;
      if (withStream) {
        if (row.viaReal)
          in >> d;
        else
          in >> i;
      } else if (row.viaReal) {
        scanner.readDouble(d);
      } else {
        scanner.readInt(i);
      }
      EXPECT_EQ(in.rdstate(), row.state);
      EXPECT_EQ(i, 7);
      EXPECT_EQ(d, 7.0);
      if (!withStream) {
        EXPECT_EQ(scanner.readError(), EISDIR);
      }
    }
  }
}

// Memory that runs out during a read is not an unreadable input: it goes on
// to the caller, which reports it as what it is.
TEST(NumberScanner, OutOfMemoryPassesThrough) {
  class ExhaustedSource : public std::streambuf {
   protected:
    int_type underflow() override { throw std::bad_alloc(); }
  };
  ExhaustedSource source;
  std::istream in(&source);
  NumberScanner scanner(in);
  int i = 0;
  double d = 0;
  EXPECT_THROW(scanner.readInt(i), std::bad_alloc);
  EXPECT_THROW(scanner.readDouble(d), std::bad_alloc);
  EXPECT_EQ(scanner.readError(), 0);
}

// Random short texts over the characters that matter, read to the end the way
// the dialogue reads (a failed read throws away the rest of the line), by the
// stream and by the scanner: every value, state and position must agree.
template <typename Number>
void compareOnRandomTexts(unsigned seed) {
  static const char alphabet[] = "0123456789000+-..eeE  \n\t\rx";
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    std::istringstream byStream(text);
    std::istringstream byScanner(text);
    NumberScanner scanner(byScanner);
    for (int step = 0; step < 40; ++step) {
      Number expected = 7;
      Number actual = 7;
      byStream >> expected;
      scanInto(scanner, actual);
      ASSERT_TRUE(sameValue(expected, actual)) << "text \"" << text << "\" step " << step;
      ASSERT_EQ(byStream.rdstate(), byScanner.rdstate()) << "text \"" << text << "\"";
      ASSERT_EQ(position(byStream), position(byScanner)) << "text \"" << text << "\"";
      if (byStream.eof()) break;
      if (byStream.fail()) {
        byStream.clear();
        byStream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        byScanner.clear();
        scanner.skipLine();
        ASSERT_EQ(byStream.rdstate(), byScanner.rdstate()) << "text \"" << text << "\"";
      }
    }
  }
}

TEST(NumberScanner, AgreesWithTheStreamOnRandomIntegerTexts) { compareOnRandomTexts<int>(1); }

TEST(NumberScanner, AgreesWithTheStreamOnRandomRealTexts) { compareOnRandomTexts<double>(2); }

}  // namespace
