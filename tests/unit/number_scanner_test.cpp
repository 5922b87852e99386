#include "app/number_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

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

// The rows live in a file that the viewer page's reader test reads too; its
// first lines describe the layout.
struct CaseLine {
  int number;  // in the file, for messages
  std::vector<std::string> fields;
};

// A quoted field: its escapes and repeats resolved.
std::string unquote(const std::string& field) {
  std::string text;
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    ADD_FAILURE() << "not a quoted field: " << field;
    return text;
  }
  const std::string body = field.substr(1, field.size() - 2);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      text += body[i];
      continue;
    }
    const char c = body[++i];
    switch (c) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'v':
        text += '\v';
        break;
      case 'f':
        text += '\f';
        break;
      case '0':
        text += '\0';
        break;
      case 'x':
        text += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      case '[': {
        const std::size_t star = body.find('*', i);
        const std::size_t end = body.find(']', star);
        const auto count = static_cast<std::size_t>(std::stoul(body.substr(i + 1, star - i - 1)));
        const std::string unit = body.substr(star + 1, end - star - 1);
        for (std::size_t k = 0; k < count; ++k) text += unit;
        i = end;
        break;
      }
      default:
        text += c;  // \\ and \"
    }
  }
  return text;
}

std::ios_base::iostate stateNamed(const std::string& name) {
  std::ios_base::iostate state = good;
  std::istringstream parts(name);
  for (std::string part; std::getline(parts, part, '|');) {
    if (part == "fail") state |= fail;
    if (part == "eof") state |= eof;
  }
  return state;
}

std::vector<CaseLine> caseLines(const std::string& kind) {
  std::ifstream file(NUMBER_READER_CASES);
  EXPECT_TRUE(file.is_open()) << NUMBER_READER_CASES;
  std::vector<CaseLine> lines;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    EXPECT_EQ(fields.size(), 5U) << "line " << number;
    if (fields.size() == 5 && fields[0] == kind) lines.push_back({number, fields});
  }
  EXPECT_GT(lines.size(), 20U) << "rows of kind " << kind;
  return lines;
}

template <typename Number>
std::vector<Row<Number>> rowsOf(const std::string& kind) {
  std::vector<Row<Number>> rows;
  for (const CaseLine& line : caseLines(kind)) {
    const std::string& value = line.fields[2];
    Number parsed{};
    if constexpr (std::is_same_v<Number, int>) {
      parsed = std::stoi(value);
    } else {
      parsed = std::strtod(value.c_str(), nullptr);
    }
    rows.push_back(
        {unquote(line.fields[1]), parsed, stateNamed(line.fields[3]), unquote(line.fields[4])});
  }
  return rows;
}

TEST(NumberScanner, IntegerTokensAsTheStreamReadsThem) {
  const std::vector<Row<int>> rows = rowsOf<int>("int");
  checkRows(rows.data(), rows.size(), 7);
}

TEST(NumberScanner, RealTokensAsTheStreamReadsThem) {
  const std::vector<Row<double>> rows = rowsOf<double>("real");
  checkRows(rows.data(), rows.size(), 7.0);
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
