/*
 * Checks what the tree builder prints and the result it holds. Constructing a KruskalMST is enough
 * to produce the whole transcript, so a test fills the graph first and then builds the tree from
 * it.
 */
#include "mst/kruskal_mst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "tests/support/console_capture.h"
#include "tests/support/viewer_base.h"

namespace {

TEST(Kruskal, DebugOnlyPrefixesTheQueueListing) {
  const std::string base = useTestViewerBase();
  ConsoleCapture io;
  EdgeWeightedGraph g(3, false, false, io.console());
  g.addEdge(new Edge(0, 1, 2));
  g.addEdge(new Edge(1, 2, 1));
  g.addEdge(new Edge(0, 5, 1));  // out of range: neither listed nor queued
  // Drops the range message for vertex 5, so that what is taken next comes from the builder alone.
  io.takeOutput();
  { const KruskalMST quiet(&g, false, io.console()); }
  const std::string plain = io.takeOutput();
  { const KruskalMST traced(&g, true, io.console()); }
  const std::string debug = io.takeOutput();

  const std::string queue = "MST building priority queue\n";
  // Edge 1-2 is chosen first for its weight of 1, then 0-1, giving 1 + 2 = 3. The link lists the
  // chosen edges in that same order.
  const std::string report = "\nMST Edge list is: \n(1,2:1)\n(0,1:2)\nTotal weight = 3\n" + base +
                             "?u&w&graph=3,1,2,1,0,1,2\n";
  const std::string creating = "UnionFind constructor: Creating 3 nodes \n";
  EXPECT_EQ(plain, creating + queue + "(1,2:1)\n(0,1:2)\n" + report);
  EXPECT_EQ(debug,
            creating + queue + "   pushing edge (1,2:1)\n   pushing edge (0,1:2)\n" + report);
}

struct Typed {
  int a, b;
  double weight;
};

TEST(Kruskal, ResultHoldsTheChosenEdgesInOrderOfChoiceAndTheirTotal) {
  // In the sample, 2-3 (8) and 0-1 (10) form two groups and 3-1 (11) joins them; 12 and 13 would
  // close cycles, so the total is 29. In the forest no edge links the two pairs, so two edges are
  // chosen instead of three.
  const struct {
    const char* name;
    int n;
    std::vector<Typed> typed;
    const char* chosen;
    double total;
  } rows[] = {
      {"sample",
       4,
       {{0, 1, 10}, {1, 2, 12}, {2, 3, 8}, {0, 3, 13}, {3, 1, 11}},
       "(2,3:8)(0,1:10)(3,1:11)",
       29},
      // Equal weights follow the heap, not the order of entry.
      {"ties",
       4,
       {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 1}},
       "(0,2:1)(2,3:1)(0,1:1)",
       3},
      {"forest", 4, {{0, 1, 1}, {2, 3, 1}}, "(2,3:1)(0,1:1)", 2},
      // Only the lighter copy of a repeated pair; never a self-loop.
      {"repeat and loop", 2, {{0, 1, 5}, {1, 0, 7}, {1, 1, -3}}, "(0,1:5)", 5},
      {"one vertex", 1, {}, "", 0},
      {"no vertex", 0, {{0, 0, 1}}, "", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConsoleCapture io;
    EdgeWeightedGraph g(row.n, false, false, io.console());
    for (const Typed& t : row.typed) g.addEdge(new Edge(t.a, t.b, t.weight));
    const KruskalMST m(&g, false, io.console());
    std::string chosen;
    for (const Edge* e : m.edges()) e->appendText(chosen);
    EXPECT_EQ(chosen, row.chosen);
    // Exact comparison of doubles works because the totals are sums of small whole numbers.
    EXPECT_EQ(m.weight(), row.total);
  }
}

}  // namespace
