// Random small graphs, full of equal weights, self-loops, repeated pairs,
// unconnected parts and the odd out-of-range ID: the tree the builder reports
// must be a spanning forest of the graph's in-range edges, one tree per
// connected part, with the least total weight that any such forest has.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "graph/viewer_link.h"
#include "mst/kruskal_mst.h"
#include "tests/support/console_capture.h"

namespace {

struct Triple {
  int a, b;
  double weight;
  bool operator==(const Triple& o) const { return a == o.a && b == o.b && weight == o.weight; }
};

// Plain disjoint sets for the checks, without ranks or compression.
struct Components {
  explicit Components(int n) : parent(static_cast<std::size_t>(n)) {
    std::iota(parent.begin(), parent.end(), 0);
  }
  int find(int x) {
    while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
    return x;
  }
  // False when a and b were already joined.
  bool join(int a, int b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    parent[static_cast<std::size_t>(a)] = b;
    return true;
  }
  std::vector<int> parent;
};

bool inRange(const Triple& t, int n) { return 0 <= t.a && t.a < n && 0 <= t.b && t.b < n; }

// The least total weight of a spanning forest, by trying every subset of
// edges of the right size.
double bruteForceMinimum(const std::vector<Triple>& edges, int n, std::size_t forestSize) {
  double best = std::numeric_limits<double>::infinity();
  const unsigned subsets = 1u << edges.size();
  for (unsigned subset = 0; subset < subsets; ++subset) {
    if (std::bitset<16>(subset).count() != forestSize) continue;
    Components c(n);
    double total = 0;
    bool acyclic = true;
    for (std::size_t i = 0; i < edges.size() && acyclic; ++i) {
      if (((subset >> i) & 1u) == 0) continue;
      acyclic = c.join(edges[i].a, edges[i].b);
      total += edges[i].weight;
    }
    if (acyclic) best = std::min(best, total);
  }
  return best;
}

// The end of the report for the tree the builder chose: the chosen edges,
// the total and the tree link.
std::string expectedReportEnd(int n, const std::vector<const Edge*>& chosen, double total) {
  std::ostringstream report;
  report << "MST Edge list is: \n";
  for (const Edge* e : chosen) report << '(' << e->a << ',' << e->b << ':' << e->weight << ")\n";
  report << "Total weight = " << total << '\n';
  report << ViewerLink::baseAddress() << "?u&w&graph=" << n << ',';
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (i > 0) report << ',';
    report << chosen[i]->a << ',' << chosen[i]->b << ',' << chosen[i]->weight;
  }
  report << '\n';
  return report.str();
}

TEST(KruskalStress, MinimumSpanningForestOnRandomGraphs) {
  std::mt19937 random(1234567);
  for (int round = 0; round < 400; ++round) {
    const int n = std::uniform_int_distribution<int>(1, 7)(random);
    const int edgeCount = std::uniform_int_distribution<int>(0, 11)(random);
    // Few distinct weights make ties the rule; halves keep sums exact.
    std::uniform_int_distribution<int> weight(-2, 3);
    std::uniform_int_distribution<int> id(0, n - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Triple> typed;
    for (int i = 0; i < edgeCount; ++i) {
      Triple t{id(random), id(random), weight(random) * 0.5};
      if (percent(random) < 5) t.b = n;  // refused by the graph, never queued
      if (percent(random) < 15 && !typed.empty()) {
        // A repeated pair, in either orientation, with a weight of its own.
        const Triple& earlier =
            typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random)];
        t.a = percent(random) < 50 ? earlier.a : earlier.b;
        t.b = t.a == earlier.a ? earlier.b : earlier.a;
      }
      typed.push_back(t);
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " vertices");

    ConsoleCapture io;
    EdgeWeightedGraph g(n, false, false, io.console());
    for (const Triple& t : typed) g.addEdge(new Edge(t.a, t.b, t.weight));
    io.takeOutput();
    g.printAdj();
    g.printAllEdges();
    const std::string graphBefore = io.takeOutput();
    const KruskalMST m(&g, false, io.console());
    const std::vector<const Edge*> chosen = m.edges();
    const std::string report = io.takeOutput();
    g.printAdj();
    g.printAllEdges();
    EXPECT_EQ(io.takeOutput(), graphBefore) << "the builder changed the graph";

    std::vector<Triple> usable;
    for (const Triple& t : typed)
      if (inRange(t, n)) usable.push_back(t);
    Components parts(n);
    std::size_t forestSize = 0;
    for (const Triple& t : usable) forestSize += parts.join(t.a, t.b) ? 1 : 0;

    // Every chosen edge is a distinct edge of the graph, and together they
    // close no cycle and join every connected part.
    ASSERT_EQ(chosen.size(), forestSize);
    std::vector<Triple> unused = usable;
    Components forest(n);
    double total = 0;
    for (const Edge* e : chosen) {
      const Triple t{e->a, e->b, e->weight};
      const auto match = std::find(unused.begin(), unused.end(), t);
      ASSERT_NE(match, unused.end()) << "(" << t.a << "," << t.b << ":" << t.weight << ")";
      unused.erase(match);
      EXPECT_TRUE(forest.join(t.a, t.b)) << "cycle at (" << t.a << "," << t.b << ")";
      total += t.weight;
    }
    EXPECT_EQ(total, bruteForceMinimum(usable, n, forestSize));
    EXPECT_EQ(m.weight(), total);
    // The report prints exactly the tree the builder holds, and ends with it.
    const std::string end = expectedReportEnd(n, chosen, total);
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
  }
}

}  // namespace
