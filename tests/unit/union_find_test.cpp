#include "mst/union_find.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_capture.h"

namespace {

TEST(UnionFind, ConstructionMakesSingletonsAndAlwaysPrints) {
  for (const int n : {5, 1, 0}) {
    SCOPED_TRACE(testing::Message() << n << " elements");
    ConsoleCapture io;
    const UnionFind uf(n, false, io.console());
    EXPECT_EQ(io.takeOutput(),
              "UnionFind constructor: Creating " + std::to_string(n) + " nodes \n");
    EXPECT_EQ(uf.N, n);
    EXPECT_EQ(uf.groupCount, n);
    EXPECT_EQ(uf.compareCount, 0);
    EXPECT_EQ(uf.getParentCount, 0);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(uf.parents[i], i);
      EXPECT_EQ(uf.groupSize[i], 1);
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
  EXPECT_EQ(uf.groupSize[0], 4);
  EXPECT_EQ(uf.groupSize[2], 0);
  EXPECT_EQ(uf.parents[2], 0);
  EXPECT_EQ(uf.groupCount, 2);
  // The smaller group goes under the larger whichever argument it is.
  EXPECT_EQ(uf.unify(4, 0), 0);
  EXPECT_EQ(uf.parents[4], 0);
  EXPECT_EQ(uf.groupSize[0], 5);
  EXPECT_EQ(uf.groupSize[4], 0);
  EXPECT_EQ(uf.groupCount, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(uf.getGroup(i), 0);
}

TEST(UnionFind, LargerSecondGroupTakesTheFirst) {
  ConsoleCapture io;
  UnionFind uf(4, false, io.console());
  uf.unify(1, 2);
  uf.unify(1, 3);
  EXPECT_EQ(uf.unify(0, 3), 1);
  EXPECT_EQ(uf.parents[0], 1);
  EXPECT_EQ(uf.groupSize[1], 4);
  EXPECT_EQ(uf.groupSize[0], 0);
}

TEST(UnionFind, LookupCountsLinksAndCompressesThePath) {
  ConsoleCapture io;
  UnionFind uf(5, false, io.console());
  // A hand-made chain 4 -> 3 -> 2 -> 1 -> 0.
  for (int i = 1; i < 5; ++i) uf.parents[i] = i - 1;
  const struct {
    int element;
    int linksFollowed;
  } lookups[] = {
      {4, 4},  // the whole chain; afterwards 4, 3, 2 and 1 point at 0
      {4, 1},  // a repeated lookup follows at most one link
      {3, 1},
      {0, 0},  // a root changes nothing
  };
  for (const auto& lookup : lookups) {
    const int before = uf.getParentCount;
    EXPECT_EQ(uf.getGroup(lookup.element), 0);
    EXPECT_EQ(uf.getParentCount - before, lookup.linksFollowed) << "element " << lookup.element;
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(uf.parents[i], 0);
}

TEST(UnionFind, CompressPointsThePathAtTheRootOnly) {
  ConsoleCapture io;
  UnionFind uf(6, false, io.console());
  // 4 -> 3 -> 1 -> 0, and 5 -> 3 beside the path.
  uf.parents[4] = 3;
  uf.parents[3] = 1;
  uf.parents[1] = 0;
  uf.parents[5] = 3;
  uf.doCompress(4, 0);
  const int expected[] = {0, 0, 2, 0, 0, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(uf.parents[i], expected[i]) << "element " << i;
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
  for (const auto& step : steps) {
    EXPECT_EQ(uf.unify(step.a, step.b), step.result);
    EXPECT_EQ(uf.groupCount, step.groupCount);
    EXPECT_EQ(io.takeOutput(), step.trace) << "unify(" << step.a << ", " << step.b << ")";
  }
  EXPECT_TRUE(uf.isConnected(4, 2));
  EXPECT_EQ(io.takeOutput(), "Looking for node 4\nLooking for node 2\n");
}

TEST(UnionFind, QuietWithoutDebug) {
  ConsoleCapture io;
  UnionFind uf(3, false, io.console());
  io.takeOutput();
  uf.unify(0, 1);
  uf.unify(1, 0);
  EXPECT_FALSE(uf.isConnected(0, 2));
  EXPECT_EQ(io.takeOutput(), "");
}

}  // namespace
