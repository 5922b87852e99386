#pragma once

#include <vector>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "graph/line_output.h"
#include "graph/zeroed_array.h"
#include "mst/edge_queue.h"

// A minimum spanning tree (a spanning forest when the graph is not connected)
// by Kruskal's method: edges are taken lightest first from a binary heap, and
// a union-find rejects those that would close a cycle. The constructor
// computes the tree into the builder and prints the whole report; afterwards
// edges() and weight() give the result. The chosen records stay owned by the
// graph; the builder only keeps pointers to them.
class KruskalMST {
 public:
  // The builder's names for its edge heap and the heap's entries and order
  // (mst/edge_queue.h).
  using QueuedEdge = ::QueuedEdge;
  using CompareEdgeByWeight = ::CompareEdgeByWeight;
  using EdgeQueue = ::EdgeQueue;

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
