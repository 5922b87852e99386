/*
 * Checks how a graph files edges: the adjacency chains, the list of all edges, the messages for
 * refused entries and the viewer link. Most tests go through GraphFixture, whose add() returns
 * just what that one filing printed, so the messages of two calls never mix. The edge list keeps a
 * record even when the chains refuse it, which is why tests compare chains and list separately.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "tests/support/console_capture.h"
#include "tests/support/viewer_base.h"

namespace {

const std::string kHeading = "\nAdjacencies: All Vertices and their respective adj lists:\n";
// Initialised before any test runs; the call also sets the link base, so the tests here need not
// set it themselves.
const std::string kLinkStart = useTestViewerBase() + "?";

// Addresses differ from run to run, so expected messages are built from the live record. The cast
// to const void* makes the stream print the pointer itself.
std::string address(const Edge* e) {
  std::ostringstream stream;
  stream << static_cast<const void*>(e);
  return stream.str();
}

std::string duplicateMessage(const std::string& address, int vid) {
  return "addAdj(): duplicate adjacency. Edge " + address + " already exists for " +
         std::to_string(vid) + ". Ignorning add for edge " + address + "\n";
}

// `highest` is N - 1 and needs the wider type: for N = INT_MIN it is -2147483649, which does not
// fit in a 32-bit int.
std::string rangeMessage(int vid, long long highest) {
  return "addAdj: vertex " + std::to_string(vid) + " is out of bounds 0, " +
         std::to_string(highest) + ". Abort.\n";
}

// The graph and a console around it; `add` files an edge and returns what
// the filing printed.
struct GraphFixture {
  explicit GraphFixture(int n, bool isDirected = false) : g(n, isDirected, false, io.console()) {}

  std::string add(int a, int b, double w) {
    last = new Edge(a, b, w);
    g.addEdge(last);
    return io.takeOutput();
  }
  std::string adjacency() {
    g.printAdj();
    return io.takeOutput();
  }
  // Follows nextAll from the head, so the newest edge comes first.
  std::string allEdges() const {
    std::string list;
    for (const Edge* e = g.getAllEdges(); e != nullptr; e = e->nextAll) e->appendText(list);
    return list;
  }

  // Must stay declared before g: members are built in declaration order, and g's constructor is
  // given io's console. It also outlives g on destruction.
  ConsoleCapture io;
  EdgeWeightedGraph g;
  Edge* last = nullptr;  // the record handed to addEdge last; the graph owns it
};

TEST(Graph, MirrorCopyKeepsTheTypedOrientation) {
  GraphFixture f(4);
  EXPECT_EQ(f.add(0, 1, 10), "");
  EXPECT_EQ(f.adjacency(), kHeading + "0->(0,1:10)\n1->(0,1:10)\n2->\n3->\n");
  // Typed as 3 1, so vertex 1's chain must show (3,1:11) as well, not (1,3:11).
  EXPECT_EQ(f.add(3, 1, 11), "");
  EXPECT_EQ(f.adjacency(), kHeading + "0->(0,1:10)\n1->(0,1:10)(3,1:11)\n2->\n3->(3,1:11)\n");
}

TEST(Graph, ChainsGrowAtTheTailAndTheEdgeListAtTheHead) {
  GraphFixture f(4);
  f.add(0, 1, 10);
  f.add(1, 2, 12);
  f.add(2, 3, 8);
  f.add(0, 3, 13);
  f.add(3, 1, 11);
  EXPECT_EQ(f.adjacency(), kHeading +
                               "0->(0,1:10)(0,3:13)\n"
                               "1->(0,1:10)(1,2:12)(3,1:11)\n"
                               "2->(1,2:12)(2,3:8)\n"
                               "3->(2,3:8)(0,3:13)(3,1:11)\n");
  // The same five edges in reverse order of entry, whereas each chain above keeps the order of
  // entry.
  EXPECT_EQ(f.allEdges(), "(3,1:11)(0,3:13)(2,3:8)(1,2:12)(0,1:10)");
}

TEST(Graph, RepeatedPairRejectedUnderBothEndpoints) {
  // The second pair, in either orientation and with any weight, is refused
  // under its own first endpoint and then under its second.
  const struct {
    int a, b;
    int firstVertex, secondVertex;
  } rows[] = {{0, 1, 0, 1}, {1, 0, 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "repeat " << row.a << " " << row.b);
    GraphFixture f(3);
    f.add(0, 1, 5);
    const std::string before = f.adjacency();
    const std::string printed = f.add(row.a, row.b, 7);
    const std::string own = duplicateMessage(address(f.last), row.firstVertex);
    ASSERT_EQ(printed.substr(0, own.size()), own);
    // The mirror copy's message names the copy, whose address is not known here.
    const std::string mirror =
        std::regex_replace(printed.substr(own.size()), std::regex("0x[0-9a-f]+"), "0xADDR");
    EXPECT_EQ(mirror, duplicateMessage("0xADDR", row.secondVertex));
    // The filed record's address must not appear in the second message, which shows that the
    // mirror copy is an object of its own.
    EXPECT_EQ(printed.find(address(f.last), own.size()), std::string::npos);
    EXPECT_EQ(f.adjacency(), before);
    // Both chains refused the repeat, yet its record heads the edge list. The chains still hold
    // weight 5, since a repeat does not replace the first weight.
    EXPECT_EQ(f.allEdges(), row.a == 0 ? "(0,1:7)(0,1:5)" : "(1,0:7)(0,1:5)");
  }
}

// The record enters vertex 2's chain first. Its mirror copy is then filed under the same vertex,
// meets the record there and is refused, so a single entry and a single message remain.
TEST(Graph, SelfLoopFiledOnceAndItsMirrorCopyRejected) {
  GraphFixture f(3);
  const std::string printed = f.add(2, 2, 4);
  EXPECT_EQ(std::regex_replace(printed, std::regex("0x[0-9a-f]+"), "0xADDR"),
            duplicateMessage("0xADDR", 2));
  EXPECT_EQ(printed.find(address(f.last)), std::string::npos)
      << "the message names the refused copy, not the filed record";
  EXPECT_EQ(f.adjacency(), kHeading + "0->\n1->\n2->(2,2:4)\n");
}

TEST(Graph, OutOfRangeIdsReportedAndTheRestFiled) {
  // Each end is checked on its own. With N = 4, edge 0 4 is filed under 0 and reported once for 4
  // with the bounds 0, 3, while 5 7 is reported twice and enters no chain.
  const struct {
    int n;
    int a, b;
    std::string printed;
    std::string adjacency;  // after the heading
  } rows[] = {
      {4, 0, 4, rangeMessage(4, 3), "0->(0,4:5)\n1->\n2->\n3->\n"},
      {4, 4, 0, rangeMessage(4, 3), "0->(4,0:5)\n1->\n2->\n3->\n"},
      {4, 5, 7, rangeMessage(5, 3) + rangeMessage(7, 3), "0->\n1->\n2->\n3->\n"},
      {4, 1, -1, rangeMessage(-1, 3), "0->\n1->(1,-1:5)\n2->\n3->\n"},
      // With no vertex every ID is out of range.
      {0, 0, 1, rangeMessage(0, -1) + rangeMessage(1, -1), ""},
      {-3, 2, 2, rangeMessage(2, -4) + rangeMessage(2, -4), ""},
      {INT_MIN, 0, 0, rangeMessage(0, -2147483649LL) + rangeMessage(0, -2147483649LL), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "N " << row.n << ", edge " << row.a << " " << row.b);
    GraphFixture f(row.n);
    EXPECT_EQ(f.add(row.a, row.b, 5), row.printed);
    EXPECT_EQ(f.adjacency(), kHeading + row.adjacency);
    EXPECT_EQ(f.g.getAllEdges(), f.last) << "the record stays in the edge list";
  }
}

// A message that cannot be written ends the filing with an exception. The
// refused mirror copy must still be released; the sanitizer build's leak
// check finds it otherwise.
TEST(Graph, RefusedCopyReleasedWhenItsMessageCannotBeWritten) {
  struct Unwritable {};
  // The graph accepts any output object with line and prompt, so this one can throw straight from
  // the call that reports the refusal.
  struct FailingOutput {
    void line(std::string_view /*text*/) { throw Unwritable(); }
    void prompt(std::string_view /*text*/) { throw Unwritable(); }
  };
  FailingOutput failing;
  EdgeWeightedGraph g(3, false, false, failing);
  // A self-loop: the record is filed, its copy refused as a duplicate.
  EXPECT_THROW(g.addEdge(new Edge(2, 2, 4)), Unwritable);
  // The record was already linked into the edge list when the message failed, so the graph can
  // still release it.
  EXPECT_NE(g.getAllEdges(), nullptr) << "the record itself stays the graph's";
}

// The first edge stays in vertex 0's chain although 4 is out of range. The second therefore meets
// a duplicate under 0, and only the range message under 4, in the order of its ends.
TEST(Graph, DuplicateCheckedBeforeTheRange) {
  GraphFixture f(4);
  EXPECT_EQ(f.add(0, 4, 5), rangeMessage(4, 3));
  const std::string printed = f.add(0, 4, 9);
  EXPECT_EQ(printed, duplicateMessage(address(f.last), 0) + rangeMessage(4, 3));
  EXPECT_EQ(f.adjacency(), kHeading + "0->(0,4:5)\n1->\n2->\n3->\n");
  EXPECT_EQ(f.allEdges(), "(0,4:9)(0,4:5)");
}

TEST(Graph, EdgeListAndViewerLink) {
  GraphFixture empty(4);
  empty.g.printAllEdges();
  // With no edges the link still has the comma after the vertex count.
  EXPECT_EQ(empty.io.takeOutput(), "printAllEdges():\n\n" + kLinkStart + "u&w&graph=4,\n");

  GraphFixture f(3);
  f.add(0, 1, 1234567);
  f.add(2, 1, -0.5);
  f.add(1, 0, 0.00001);  // refused in the chains, still listed
  f.io.takeOutput();
  f.g.printAllEdges();
  EXPECT_EQ(f.io.takeOutput(), "printAllEdges():\n(1,0:1e-05)\n(2,1:-0.5)\n(0,1:1.23457e+06)\n\n" +
                                   kLinkStart + "u&w&graph=3,1,0,1e-05,2,1,-0.5,0,1,1.23457e+06\n");
}

TEST(Graph, DirectedGraphFilesNoMirrorCopy) {
  GraphFixture f(3, true);
  EXPECT_EQ(f.add(0, 1, 2), "");
  // In an undirected graph this would repeat the pair 0 1. Here vertex 1's chain is still empty,
  // so the arc is accepted silently.
  EXPECT_EQ(f.add(1, 0, 3), "") << "each arc is filed under its first endpoint only";
  EXPECT_EQ(f.adjacency(), kHeading + "0->(0,1:2)\n1->(1,0:3)\n2->\n");
  f.g.printPlotwebURL();
  EXPECT_EQ(f.io.takeOutput(), kLinkStart + "d&w&graph=3,1,0,3,0,1,2\n");
}

}  // namespace
