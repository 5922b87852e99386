// Drives the program's union-find as the tree builder does, for the page's
// tests: reads a vertex count and then pairs "v w" from standard input, and
// for each pair runs the builder's test and merge (isConnected, then unify
// when the two are not yet connected). After each pair it prints one line:
// every element's parent, a "|", and every element's group size.
#include <iostream>
#include <string>
#include <string_view>

#include "mst/union_find.h"

namespace {

// The union-find announces itself on creation; the trace has no use for it.
struct Discard {
  void line(std::string_view /*text*/) {}
  void prompt(std::string_view /*text*/) {}
};

}  // namespace

int main() {
  int n = 0;
  if (!(std::cin >> n) || n < 0) {
    std::cerr << "union_find_trace: expected a vertex count\n";
    return 2;
  }
  Discard sink;
  UnionFind uf(n, false, sink);
  int v = 0;
  int w = 0;
  std::string line;
  while (std::cin >> v >> w) {
    if (v < 0 || v >= n || w < 0 || w >= n) {
      std::cerr << "union_find_trace: element out of range\n";
      return 2;
    }
    if (!uf.isConnected(v, w)) uf.unify(v, w);
    line.clear();
    for (int i = 0; i < n; ++i) {
      if (i > 0) line += ' ';
      line += std::to_string(uf.parentOf(i));
    }
    line += " |";
    for (int i = 0; i < n; ++i) {
      line += ' ';
      line += std::to_string(uf.groupSizeOf(i));
    }
    std::cout << line << '\n';
  }
  return 0;
}
