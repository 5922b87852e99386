#include "app/number_scanner.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

// The stream buffer reports a failed read by throwing (the file buffer throws
// std::ios_base::failure carrying errno). The stream's own extractors catch it
// and set badbit; so does this scanner, and it keeps the errno for the report.

namespace {

using Traits = std::char_traits<char>;
constexpr Traits::int_type endOfInput = Traits::eof();

// The classic locale's white space, which formatted input skips.
bool isSpace(Traits::int_type c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(Traits::int_type c) { return '0' <= c && c <= '9'; }

// A decimal number rounds to the same double as its first 800 significant
// digits followed by one more nonzero digit when anything nonzero was cut off:
// no point halfway between two doubles has more than 770 significant digits.
constexpr std::size_t keptDigits = 800;

// A decimal exponent of this size is out of range whatever the digits are;
// larger ones are held at it.
constexpr long long exponentBound = 1000000000;

long long clampExponent(long long exponent) {
  if (exponent > exponentBound) return exponentBound;
  if (exponent < -exponentBound) return -exponentBound;
  return exponent;
}

int errorNumberOf(const std::ios_base::failure& failure) {
  const int code = failure.code().value();
  return code != 0 ? code : errno;
}

}  // namespace

// Runs `read`, which takes characters from the stream buffer. The file buffer
// reports an input that cannot be read by throwing; that marks the stream bad
// and keeps the reason.
template <typename Read>
void NumberScanner::guarded(Read read) {
  try {
    read();
  } catch (const std::ios_base::failure& failure) {
    markUnreadable(errorNumberOf(failure));
  } catch (const std::bad_alloc&) {
    throw;  // memory ran out, not the input: that is the caller's to report
  } catch (...) {
    markUnreadable(errno);
  }
}

void NumberScanner::markUnreadable(int errorNumber) {
  if (error == 0) error = errorNumber != 0 ? errorNumber : EIO;
  in.setstate(std::ios_base::badbit);
}

// What the stream's sentry does before a formatted read: fail at once on a
// stream that is not good, flush the tied output stream so that a prompt is
// seen before the program waits, and skip white space. False when there is no
// token to read.
bool NumberScanner::startToken() {
  if (!in.good()) {
    in.setstate(std::ios_base::failbit);
    return false;
  }
  Traits::int_type c = endOfInput;
  guarded([&] {
    if (in.tie() != nullptr) in.tie()->flush();
    std::streambuf* source = in.rdbuf();
    c = source->sgetc();
    while (c != endOfInput && isSpace(c)) c = source->snextc();
  });
  if (!in.good()) {
    in.setstate(std::ios_base::failbit);
    return false;
  }
  if (c == endOfInput) {
    in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
    return false;
  }
  return true;
}

namespace {

// Takes an optional sign at `c`; true for a minus.
bool takeSign(std::streambuf& source, Traits::int_type& c) {
  const bool negative = c == '-';
  if (negative || c == '+') c = source.snextc();
  return negative;
}

// A real number's digits ahead of its exponent, as read so far. The value is
// 0.<significant digits> times 10 to `pointPosition`; `significant` holds
// ".", then the significant digits, at most keptDigits of them.
struct Mantissa {
  std::string& significant;
  long long pointPosition = 0;
  bool droppedNonZero = false;  // a nonzero digit beyond the kept ones
};

// Digits with at most one decimal point. Returns whether there was any digit.
bool takeMantissa(std::streambuf& source, Traits::int_type& c, Mantissa& m) {
  bool anyDigit = false;
  bool seenPoint = false;
  for (;; c = source.snextc()) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!isDigit(c)) return anyDigit;
    anyDigit = true;
    if (c == '0' && m.significant.size() == 1) {
      // A zero ahead of the first significant digit only moves the point.
      if (seenPoint) --m.pointPosition;
      continue;
    }
    if (!seenPoint) ++m.pointPosition;
    if (m.significant.size() <= keptDigits) {
      m.significant += static_cast<char>(c);
    } else if (c != '0') {
      m.droppedNonZero = true;
    }
  }
}

// At an "e" or "E": the mark, an optional sign and the digits, the value held
// at exponentBound. Returns whether there was any digit.
bool takeExponent(std::streambuf& source, Traits::int_type& c, long long& exponent) {
  c = source.snextc();
  const bool negative = takeSign(source, c);
  bool anyDigit = false;
  long long magnitude = 0;
  for (; isDigit(c); c = source.snextc()) {
    anyDigit = true;
    if (magnitude < exponentBound) magnitude = magnitude * 10 + (c - '0');
  }
  exponent = negative ? -magnitude : magnitude;
  return anyDigit;
}

// The magnitude the mantissa and exponent stand for, rounded as strtod rounds
// the whole token; infinity when it is beyond the range of a double.
double magnitudeOf(Mantissa& m, long long exponent) {
  if (m.significant.size() == 1) return 0;  // no significant digit
  if (m.droppedNonZero) m.significant += '1';
  m.significant += 'e';
  char digits[24];
  const long long scale = clampExponent(m.pointPosition + exponent);
  m.significant.append(digits, std::to_chars(digits, digits + sizeof digits, scale).ptr);
  return std::strtod(m.significant.c_str(), nullptr);
}

}  // namespace

void NumberScanner::readInt(int& value) {
  if (!startToken()) return;
  guarded([&] {
    std::streambuf* source = in.rdbuf();
    Traits::int_type c = source->sgetc();
    const bool negative = takeSign(*source, c);

    // Digits go on being taken after the value has left the range.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long magnitude = 0;
    bool anyDigit = false;
    bool outOfRange = false;
    while (isDigit(c)) {
      anyDigit = true;
      if (!outOfRange) {
        magnitude = magnitude * 10 + (c - '0');
        outOfRange = magnitude > limit;
      }
      c = source->snextc();
    }

    std::ios_base::iostate state = std::ios_base::goodbit;
    if (!anyDigit) {
      value = 0;
      state = std::ios_base::failbit;
    } else if (outOfRange) {
      value = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      state = std::ios_base::failbit;
    } else {
      value = static_cast<int>(negative ? -magnitude : magnitude);
    }
    if (c == endOfInput) state |= std::ios_base::eofbit;
    in.setstate(state);
  });
}

// The token is read in steps, sign, digits, exponent, then the value and the
// stream state are settled. The number is kept as ".<significant digits>e<exponent>",
// a form that strtod rounds exactly as it would round the whole token.
void NumberScanner::readDouble(double& value) {
  if (!startToken()) return;
  guarded([&] {
    std::streambuf* source = in.rdbuf();
    Traits::int_type c = source->sgetc();
    const bool negative = takeSign(*source, c);
    significand.assign(1, '.');
    Mantissa mantissa{significand};
    long long exponent = 0;
    const bool complete = takeMantissa(*source, c, mantissa) &&
                          ((c != 'e' && c != 'E') || takeExponent(*source, c, exponent));
    finishReal(value, complete, negative, complete ? magnitudeOf(mantissa, exponent) : 0, c);
  });
}

// A token that does not complete a number gives 0, one beyond the range the
// largest double of its sign, both with a failed read.
void NumberScanner::finishReal(double& value, bool complete, bool negative, double magnitude,
                               std::char_traits<char>::int_type next) {
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (!complete) {
    value = 0;
    state = std::ios_base::failbit;
  } else if (magnitude == std::numeric_limits<double>::infinity()) {
    value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    state = std::ios_base::failbit;
  } else {
    value = negative ? -magnitude : magnitude;
  }
  if (next == endOfInput) state |= std::ios_base::eofbit;
  in.setstate(state);
}

void NumberScanner::skipLine() {
  if (!in.good()) {
    in.setstate(std::ios_base::failbit);
    return;
  }
  guarded([&] {
    std::streambuf* source = in.rdbuf();
    for (Traits::int_type c = source->sbumpc(); c != '\n'; c = source->sbumpc()) {
      if (c == endOfInput) {
        in.setstate(std::ios_base::eofbit);
        return;
      }
    }
  });
}
