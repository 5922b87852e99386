#include "mst/kruskal_mst.h"

#include <gtest/gtest.h>

#include <string>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "tests/support/console_capture.h"
#include "tests/support/viewer_base.h"

namespace {

TEST(Kruskal, DebugOnlyPrefixesTheQueueListing) {
  const std::string base = useTestViewerBase();
  ConsoleCapture io;
  EdgeWeightedGraph g(3, false, false, io.console);
  g.addEdge(new Edge(0, 1, 2));
  g.addEdge(new Edge(1, 2, 1));
  g.addEdge(new Edge(0, 5, 1));  // out of range: neither listed nor queued
  io.takeOutput();
  { const KruskalMST quiet(&g, false, io.console); }
  const std::string plain = io.takeOutput();
  { const KruskalMST traced(&g, true, io.console); }
  const std::string debug = io.takeOutput();

  const std::string queue = "MST building priority queue\n";
  const std::string report = "\nMST Edge list is: \n(1,2:1)\n(0,1:2)\nTotal weight = 3\n" + base +
                             "?u&w&graph=3,1,2,1,0,1,2\n";
  const std::string creating = "UnionFind constructor: Creating 3 nodes \n";
  EXPECT_EQ(plain, creating + queue + "(1,2:1)\n(0,1:2)\n" + report);
  EXPECT_EQ(debug,
            creating + queue + "   pushing edge (1,2:1)\n   pushing edge (0,1:2)\n" + report);
}

}  // namespace
