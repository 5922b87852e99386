// Reads the fuzz input as numbers twice, with the stream's own `>>` and with
// NumberScanner, the way the dialogue reads (a failed read throws away the
// rest of its line), and stops at the first difference in a value, the
// stream state or the position reached. The first byte picks int or double.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "app/number_scanner.h"

namespace {

std::streamoff position(std::istream& in) {
  return in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

void scanInto(NumberScanner& scanner, int& value) { scanner.readInt(value); }
void scanInto(NumberScanner& scanner, double& value) { scanner.readDouble(value); }

template <typename Number>
void compare(const std::string& text) {
  std::istringstream byStream(text);
  std::istringstream byScanner(text);
  NumberScanner scanner(byScanner);
  while (true) {
    Number expected = 7;
    Number actual = 7;
    byStream >> expected;
    scanInto(scanner, actual);
    if (std::memcmp(&expected, &actual, sizeof expected) != 0 ||
        byStream.rdstate() != byScanner.rdstate() || position(byStream) != position(byScanner)) {
      std::fprintf(stderr, "number_scanner_fuzzer: the scanner differs at offset %lld\n",
                   static_cast<long long>(position(byStream)));
      std::abort();
    }
    if (byStream.eof() || byStream.bad()) return;
    if (byStream.fail()) {
      byStream.clear();
      byStream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      byScanner.clear();
      scanner.skipLine();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    compare<int>(text);
  } else {
    compare<double>(text);
  }
  return 0;
}
