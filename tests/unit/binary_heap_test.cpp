#include "mst/binary_heap.h"

#include <gtest/gtest.h>

#include <deque>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "graph/edge.h"
#include "mst/edge_queue.h"

namespace {

// The queue the tree builder fills and pops.
using EdgeHeap = EdgeQueue;
using Entry = QueuedEdge;

std::string popAll(EdgeHeap& heap) {
  std::string order;
  for (; !heap.empty(); heap.pop()) heap.top().edge->appendText(order);
  return order;
}

struct Triple {
  int a, b;
  double weight;
};

TEST(EdgeHeap, EqualWeightsPopInTheHeapsOwnOrder) {
  // Pushed as the builder pushes them, newest edge first.
  const struct {
    std::vector<Triple> pushes;
    const char* popOrder;
  } rows[] = {
      // 0-1, 1-2, 2-3, 3-0, 0-2 of weight 1, typed in that order.
      {{{0, 2, 1}, {3, 0, 1}, {2, 3, 1}, {1, 2, 1}, {0, 1, 1}},
       "(0,2:1)(2,3:1)(0,1:1)(3,0:1)(1,2:1)"},
      // 0-1, 1-2, 0-2 of weight 5.
      {{{0, 2, 5}, {1, 2, 5}, {0, 1, 5}}, "(0,2:5)(1,2:5)(0,1:5)"},
      // An equal edge never rises above its parent; on the way down the hole
      // takes the right child unless the left one is strictly lighter.
      {{{0, 1, 2}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}},
       "(2,3:1)(4,5:1)(0,1:2)(5,6:2)(1,2:2)(3,4:2)"},
  };
  for (const auto& row : rows) {
    std::deque<Edge> edges;
    EdgeHeap heap;
    for (const Triple& t : row.pushes) {
      edges.emplace_back(t.a, t.b, t.weight);
      heap.push(Entry(&edges.back()));
    }
    EXPECT_EQ(popAll(heap), row.popOrder);
  }
}

TEST(EdgeHeap, LightestFirstOnRandomSequences) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::deque<Edge> edges;
    EdgeHeap heap;
    std::uniform_int_distribution<int> weight(-3, 3);
    const int n = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < n; ++i) {
      edges.emplace_back(i, i, weight(random) * 0.5);
      heap.push(Entry(&edges.back()));
    }
    double previous = -1e9;
    for (; !heap.empty(); heap.pop()) {
      ASSERT_GE(heap.top().edge->weight, previous);
      previous = heap.top().edge->weight;
    }
  }
}

#if defined(__GLIBCXX__)
// libstdc++'s heap algorithms take the same steps, so on this library the two
// must agree on which of several equal edges comes first.
TEST(EdgeHeap, SameTieOrderAsLibstdcxxPriorityQueue) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 500; ++round) {
    const int distinctWeights = std::uniform_int_distribution<int>(1, 4)(random);
    std::uniform_int_distribution<int> weight(0, distinctWeights - 1);
    std::uniform_int_distribution<int> action(0, 9);
    std::deque<Edge> edges;
    EdgeHeap heap;
    std::priority_queue<Entry, std::vector<Entry>, CompareEdgeByWeight> reference;
    const int steps = std::uniform_int_distribution<int>(1, 80)(random);
    for (int step = 0; step < steps; ++step) {
      if (action(random) < 6 || heap.empty()) {
        edges.emplace_back(static_cast<int>(edges.size()), 0, weight(random));
        heap.push(Entry(&edges.back()));
        reference.push(Entry(&edges.back()));
      } else {
        ASSERT_EQ(heap.top().edge, reference.top().edge) << "round " << round << ", step " << step;
        heap.pop();
        reference.pop();
      }
    }
    for (; !heap.empty(); heap.pop(), reference.pop()) {
      ASSERT_EQ(heap.size(), reference.size());
      ASSERT_EQ(heap.top().edge, reference.top().edge) << "round " << round << ", draining";
    }
    EXPECT_TRUE(reference.empty());
  }
}
#endif

}  // namespace
