#pragma once

#include "graph/edge.h"
#include "mst/binary_heap.h"

// The tree builder's edge heap: lightest edge on top, equal weights in the
// order that the heap's push and pop steps fix. The edges stay owned by the
// graph; the queue only borrows pointers to them.

// An entry of the edge heap: the edge and a copy of its weight, so that the
// heap's comparisons read the weights from its own array instead of from
// records scattered over memory.
struct QueuedEdge {
  explicit QueuedEdge(const Edge* e) : weight(e->getWeight()), edge(e) {}
  double weight;     // edge->getWeight(), which never changes
  const Edge* edge;  // borrowed from the graph
};

// Ranks e1 below e2 in the heap when it is strictly heavier, so the lightest
// edge is on top. Entries compare exactly as their edges do.
struct CompareEdgeByWeight {
  bool operator()(const Edge* e1, const Edge* e2) const {
    return e1->getWeight() > e2->getWeight();
  }
  bool operator()(const QueuedEdge& e1, const QueuedEdge& e2) const {
    return e1.weight > e2.weight;
  }
};

using EdgeQueue = BinaryHeap<QueuedEdge, CompareEdgeByWeight>;
