/*
 * Checks the formatters that append numbers and pointers to a std::string. Two small wrappers hand
 * a formatter an empty string and return what it appended, so a test can compare the whole text.
 * Reals are checked first against a table of fixed texts, then against what std::ostringstream
 * writes for thousands of generated doubles. Pointers are compared with the stream too, since
 * their text depends on the standard library.
 */
#include "graph/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

std::string real(double value) {
  std::string out;
  text::appendReal(out, value);
  return out;
}

std::string integer(long long value) {
  std::string out;
  text::appendInt(out, value);
  return out;
}

TEST(NumberFormat, RealsInSixSignificantDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {10, "10"},
      {12.5, "12.5"},
      {3.0, "3"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000123456789, "0.000123457"},
      {1234567, "1.23457e+06"},
      {2.718281, "2.71828"},
      {-2.5, "-2.5"},
      {-0.0, "-0"},
      {0.0, "0"},
      {123456, "123456"},
      {999999.5, "1e+06"},
      {1e100, "1e+100"},
      {1e-300, "1e-300"},
      {DBL_MAX, "1.79769e+308"},
      {-DBL_MAX, "-1.79769e+308"},
      {DBL_TRUE_MIN, "4.94066e-324"},
      // A total weight can overflow even though every weight is finite.
      {inf, "inf"},
      {-inf, "-inf"},
  };
  // 123456 fits in six digits and stays plain, while 999999.5 rounds up to seven digits and so
  // turns into 1e+06.
  for (const auto& row : rows) EXPECT_EQ(real(row.value), row.text) << "value " << row.value;
}

TEST(NumberFormat, RealsMatchTheStreamsDefaultFormat) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<long long> digits(-99999999, 99999999);
  std::uniform_int_distribution<int> exponent(-14, 10);
  for (int i = 0; i < 20000; ++i) {
    double value;
    if (i % 2 == 0) {
      // Any bit pattern: every exponent, subnormals included.
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      // Leaves out infinities and NaNs; the table above covers both infinities.
      if (!std::isfinite(value)) continue;
    } else {
      // Short decimals, many of them just at a rounding boundary.
      value = static_cast<double>(digits(random)) * std::pow(10.0, exponent(random));
    }
    std::ostringstream stream;
    stream << value;
    // Stops at the first mismatch instead of reporting thousands, and prints the value in hexfloat
    // because six digits would not identify the exact double.
    ASSERT_EQ(real(value), stream.str()) << "bits of " << std::hexfloat << value;
  }
}

TEST(NumberFormat, IntegersInPlainDecimal) {
  EXPECT_EQ(integer(0), "0");
  EXPECT_EQ(integer(2147483647), "2147483647");
  EXPECT_EQ(integer(-1), "-1");
  // A count of -2147483648 minus one, printed as its true value.
  EXPECT_EQ(integer(-2147483649LL), "-2147483649");
}

TEST(NumberFormat, PointersAsTheStreamWritesThem) {
  int object = 0;
  const void* pointers[] = {
      &object,
      reinterpret_cast<const void*>(std::uintptr_t{0x1}),
      reinterpret_cast<const void*>(std::uintptr_t{0xabcdef0}),
      reinterpret_cast<const void*>(std::numeric_limits<std::uintptr_t>::max()),
  };
  for (const void* pointer : pointers) {
    std::ostringstream stream;
    stream << pointer;
    std::string out;
    text::appendPointer(out, pointer);
    EXPECT_EQ(out, stream.str());
  }
}

}  // namespace
