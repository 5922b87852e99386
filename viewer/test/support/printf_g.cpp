// A test helper for the page's number printing: reads doubles as 16-digit
// hexadecimal bit patterns, one a line, and writes each as printf("%g")
// writes it, one a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const std::uint64_t bits = std::strtoull(line, nullptr, 16);
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    std::printf("%g\n", x);
  }
  return 0;
}
