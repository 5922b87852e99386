#pragma once

#include <string>

#include "graph/edge.h"
#include "graph/line_output.h"
#include "graph/zeroed_array.h"

// The graph the user types in: vertices 0..N-1 and Edge records added one at a
// time. Every added record sits once in the all-edges chain (newest first); an
// adjacency filing puts a record at the tail of one vertex's chain, unless the
// vertex is out of range or the chain already holds the same endpoint pair.
// An undirected graph also files a mirror copy of each edge under its second
// endpoint. The graph owns every record handed to addEdge, every mirror copy
// and the adjacency array; it is never copied. Its messages and listings go,
// a line at a time, to the output it is given at construction.
class EdgeWeightedGraph {
 public:
  // A count below 1 makes a graph with no vertex, whose range check rejects
  // every ID.
  EdgeWeightedGraph(int N, bool _isDirected, bool _debug, LineOutput _console);
  ~EdgeWeightedGraph();

  EdgeWeightedGraph(const EdgeWeightedGraph&) = delete;
  EdgeWeightedGraph& operator=(const EdgeWeightedGraph&) = delete;

  // Takes ownership of `e`: links it into the all-edges chain and files it
  // (and, when undirected, its mirror copy) in the adjacency chains.
  void addEdge(Edge* e);
  // Files `e` at the tail of the chain of `vid`. Returns false, after printing
  // why, when the vertex is out of range or the pair is already filed there.
  bool addAdj(int vid, Edge* e);

  int vertexCount() const { return p_vertexCount; }
  // Head of the all-edges chain, newest edge first; null when empty.
  const Edge* getAllEdges() const { return allEdges; }

  void printAdj() const;
  void printAllEdges() const;
  void printPlotwebURL() const;

 private:
  ZeroedArray<Edge*> adj;       // adj[v]: head of v's chain through nextAdj; null when empty
  Edge* allEdges = nullptr;     // head of the chain through nextAll, newest first
  int p_edgeCount = 0;          // addEdge calls so far, rejected filings included
  int p_vertexCount;            // N, fixed at construction
  bool isDirected;              // false: a mirror copy is filed under the second endpoint
  [[maybe_unused]] bool debug;  // stored for symmetry with the other classes; traces nothing
  LineOutput console;           // where the messages and listings are printed

  // printAdj lists every vertex after every edge, and a chain only ever grows
  // at its tail, so each vertex keeps its listing line ready: adjLines[v] is
  // "v->" and the text forms of v's chain in chain order, or null while the
  // chain is empty. The graph owns these strings.
  ZeroedArray<std::string*> adjLines;
};
