/*
 * Checks a disjoint-set structure: merging by group size, path compression, link counting and the
 * exact text it prints. Each test passes the console of its own ConsoleCapture to the UnionFind,
 * and takeOutput() returns what was printed since the last call, so the constructor's line must be
 * taken before later output is compared. parentOf() reads a single link without compressing, which
 * lets the tests inspect the trees between operations.
 */
#include "mst/union_find.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/console_capture.h"

namespace {

TEST(UnionFind, ConstructionMakesSingletonsAndAlwaysPrints) {
  for (const int n : {5, 1, 0}) {
    SCOPED_TRACE(testing::Message() << n << " elements");
    ConsoleCapture io;
    const UnionFind uf(n, false, io.console());
    // The constructor's line appears although the debug flag is false, and its text has a space
    // before the newline.
    EXPECT_EQ(io.takeOutput(),
              "UnionFind constructor: Creating " + std::to_string(n) + " nodes \n");
    EXPECT_EQ(uf.countGroups(), n);
    EXPECT_EQ(uf.parentLinksFollowed(), 0);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(uf.parentOf(i), i);
      EXPECT_EQ(uf.groupSizeOf(i), 1);
    }
  }
}

TEST(UnionFind, TieKeepsTheFirstArgumentsRoot) {
  ConsoleCapture io;
  UnionFind uf(5, false, io.console());
  EXPECT_EQ(uf.unify(0, 1), 0);
  EXPECT_EQ(uf.unify(2, 3), 2);
  // Groups {0,1} and {2,3}: equal sizes, so 1's root stays the root.
  EXPECT_EQ(uf.unify(1, 3), 0);
  // Sizes add up at the surviving root, 2 + 2 = 4, and the absorbed root drops to 0.
  EXPECT_EQ(uf.groupSizeOf(0), 4);
  EXPECT_EQ(uf.groupSizeOf(2), 0);
  EXPECT_EQ(uf.parentOf(2), 0);
  EXPECT_EQ(uf.countGroups(), 2);
  // The smaller group goes under the larger whichever argument it is.
  EXPECT_EQ(uf.unify(4, 0), 0);
  EXPECT_EQ(uf.parentOf(4), 0);
  EXPECT_EQ(uf.groupSizeOf(0), 5);
  EXPECT_EQ(uf.groupSizeOf(4), 0);
  EXPECT_EQ(uf.countGroups(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(uf.getGroup(i), 0);
}

TEST(UnionFind, LargerSecondGroupTakesTheFirst) {
  ConsoleCapture io;
  UnionFind uf(4, false, io.console());
  uf.unify(1, 2);
  uf.unify(1, 3);
  // Element 3 leads to root 1, whose group of three outweighs the single 0, so 1 wins although 0
  // is the first argument.
  EXPECT_EQ(uf.unify(0, 3), 1);
  EXPECT_EQ(uf.parentOf(0), 1);
  EXPECT_EQ(uf.groupSizeOf(1), 4);
  EXPECT_EQ(uf.groupSizeOf(0), 0);
}

// Merging equal groups by their roots stacks the trees: with 8 elements,
// 7 -> 6 -> 4 -> 0 (three links), 5 -> 4, 3 -> 2 -> 0 and 1 -> 0.
void stackTrees(UnionFind& uf) {
  // The order matters: each merge names two current roots of equal size (1, then 2, then 4), so
  // the first stays root and no lookup has a path to shorten.
  const std::pair<int, int> merges[] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {4, 6}, {0, 4}};
  for (const auto& [a, b] : merges) uf.unify(a, b);
}

TEST(UnionFind, LookupCountsLinksAndCompressesThePath) {
  ConsoleCapture io;
  UnionFind uf(8, false, io.console());
  stackTrees(uf);
  // The link counts below hold only for this shape, so the test stops here if the tree differs.
  ASSERT_EQ(uf.parentOf(7), 6);
  ASSERT_EQ(uf.parentOf(6), 4);
  const struct {
    int element;
    int linksFollowed;
  } lookups[] = {
      {7, 3},          // the whole path; afterwards 7 and 6 point at 0
      {7, 1},          // a repeated lookup follows at most one link
      {6, 1}, {5, 2},  // 5 -> 4 -> 0
      {0, 0},          // a root changes nothing
  };
  // The lookups share one structure and run in order, so a count depends on the earlier ones: 5
  // still points at 4, but 4 is already directly under 0, giving two links.
  for (const auto& lookup : lookups) {
    // The counter is cumulative, so only the difference belongs to this lookup.
    const int before = uf.parentLinksFollowed();
    EXPECT_EQ(uf.getGroup(lookup.element), 0);
    EXPECT_EQ(uf.parentLinksFollowed() - before, lookup.linksFollowed)
        << "element " << lookup.element;
  }
  for (const int i : {4, 5, 6, 7}) EXPECT_EQ(uf.parentOf(i), 0) << "element " << i;
  EXPECT_EQ(uf.parentOf(3), 2);  // off every path looked up
}

TEST(UnionFind, CompressPointsThePathAtTheRootOnly) {
  ConsoleCapture io;
  UnionFind uf(8, false, io.console());
  stackTrees(uf);
  uf.doCompress(7, 0);
  // Only 6 and 7 change. 4 was already under 0, while 5 and 3 are off the path and keep their
  // parents 4 and 2.
  const int expected[] = {0, 0, 0, 2, 0, 4, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(uf.parentOf(i), expected[i]) << "element " << i;
}

TEST(UnionFind, DebugTraceLines) {
  ConsoleCapture io;
  UnionFind uf(5, true, io.console());
  io.takeOutput();
  const struct {
    int a, b;
    int result;
    int groupCount;
    const char* trace;
  } steps[] = {
      {0, 1, 0, 4, "Looking for node 0\nLooking for node 1\nunify(0, 1) = 0\n"},
      {2, 0, 0, 3, "Looking for node 2\nLooking for node 0\nunify(2, 0) = 0\n"},
      // Already in one group: two lookups, the Abort line, then the result.
      {1, 2, 0, 3,
       "Looking for node 1\nLooking for node 2\n"
       "Abort: 1 and 2 already have the same parent which is 0\nunify(1, 2) = 0\n"},
      {4, 3, 4, 2, "Looking for node 4\nLooking for node 3\nunify(4, 3) = 4\n"},
      {3, 1, 0, 1, "Looking for node 3\nLooking for node 1\nunify(3, 1) = 0\n"},
  };
  // Each step builds on the groups left by the previous one. In the last, {0, 1, 2} outweighs {4,
  // 3}, so the result is 0 although 3 is named first.
  for (const auto& step : steps) {
    EXPECT_EQ(uf.unify(step.a, step.b), step.result);
    EXPECT_EQ(uf.countGroups(), step.groupCount);
    EXPECT_EQ(io.takeOutput(), step.trace) << "unify(" << step.a << ", " << step.b << ")";
  }
  // A connection test traces its two lookups but adds no result line.
  EXPECT_TRUE(uf.isConnected(4, 2));
  EXPECT_EQ(io.takeOutput(), "Looking for node 4\nLooking for node 2\n");
}

TEST(UnionFind, QuietWithoutDebug) {
  ConsoleCapture io;
  UnionFind uf(3, false, io.console());
  io.takeOutput();
  uf.unify(0, 1);
  // Repeats a merge already made, so the Abort line is shown to stay silent as well.
  uf.unify(1, 0);
  EXPECT_FALSE(uf.isConnected(0, 2));
  EXPECT_EQ(io.takeOutput(), "");
}

}  // namespace
