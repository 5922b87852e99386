#pragma once

#include <vector>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "graph/line_output.h"
#include "graph/zeroed_array.h"
#include "mst/binary_heap.h"
#include "mst/union_find.h"

// A minimum spanning tree (a spanning forest when the graph is not connected)
// by Kruskal's method: edges are taken lightest first from a binary heap, and
// a union-find rejects those that would close a cycle. The constructor
// computes the tree into the builder and prints the whole report; afterwards
// edges() and weight() give the result. The chosen records stay owned by the
// graph; the builder only keeps pointers to them.
class KruskalMST {
 public:
  // An entry of the edge heap: the edge and a copy of its weight, so that
  // the heap's comparisons read the weights from its own array instead of
  // from records scattered over memory.
  struct QueuedEdge {
    explicit QueuedEdge(const Edge* e) : weight(e->getWeight()), edge(e) {}
    double weight;     // edge->getWeight(), which never changes
    const Edge* edge;  // borrowed from the graph
  };

  // Ranks e1 below e2 in the heap when it is strictly heavier, so the
  // lightest edge is on top. Entries compare exactly as their edges do.
  struct CompareEdgeByWeight {
    bool operator()(const Edge* e1, const Edge* e2) const {
      return e1->getWeight() > e2->getWeight();
    }
    bool operator()(const QueuedEdge& e1, const QueuedEdge& e2) const {
      return e1.weight > e2.weight;
    }
  };

  // The edge heap: lightest edge on top, equal weights in the order that its
  // push and pop steps fix.
  using EdgeQueue = BinaryHeap<QueuedEdge, CompareEdgeByWeight>;

  // Computes the tree of `g`, which it reads and never changes, and prints
  // the report to `console`. `debug` prefixes each line of the queue listing
  // with "   pushing edge ".
  KruskalMST(const EdgeWeightedGraph* g, bool debug, LineOutput console);

  KruskalMST(const KruskalMST&) = delete;
  KruskalMST& operator=(const KruskalMST&) = delete;

  // The chosen edges in order of choice: V - 1 of them for a connected graph
  // of V vertices, fewer for a forest. The graph owns the records.
  std::vector<const Edge*> edges() const;
  // Total weight of the chosen edges.
  double weight() const { return sum; }

 private:
  ZeroedArray<const Edge*> mstEdges;  // chosen edges in order of choice; unfilled slots stay null
  long long mstCount = 0;             // slots of mstEdges filled
  double sum = 0;                     // total weight of the chosen edges
};
