// Drives the program's union-find as the tree builder does, for the page's
// tests: reads a vertex count and then pairs "v w" from standard input, and
// for each pair runs the builder's test and merge (isConnected, then unify
// when the two are not yet connected). After each pair it prints one line:
// every element's parent, a "|", and every element's group size.
//
// With --each it prints after every change instead, each line led by what
// ran: "find" after each of the test's two lookups (isConnected is exactly
// getGroup of one end, then of the other) and "unify" after the merge.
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

namespace {

std::string state(const UnionFind& uf, int n) {
  std::string line;
  for (int i = 0; i < n; ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(uf.parentOf(i));
  }
  line += " |";
  for (int i = 0; i < n; ++i) {
    line += ' ';
    line += std::to_string(uf.groupSizeOf(i));
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const bool each = argc > 1 && std::string_view(argv[1]) == "--each";
  int n = 0;
  if (!(std::cin >> n) || n < 0) {
    std::cerr << "union_find_trace: expected a vertex count\n";
    return 2;
  }
  Discard sink;
  UnionFind uf(n, false, sink);
  int v = 0;
  int w = 0;
  while (std::cin >> v >> w) {
    if (v < 0 || v >= n || w < 0 || w >= n) {
      std::cerr << "union_find_trace: element out of range\n";
      return 2;
    }
    if (each) {
      const int rootV = uf.getGroup(v);
      std::cout << "find " << state(uf, n) << '\n';
      const int rootW = uf.getGroup(w);
      std::cout << "find " << state(uf, n) << '\n';
      if (rootV != rootW) {
        uf.unify(v, w);
        std::cout << "unify " << state(uf, n) << '\n';
      }
      continue;
    }
    if (!uf.isConnected(v, w)) uf.unify(v, w);
    std::cout << state(uf, n) << '\n';
  }
  return 0;
}
