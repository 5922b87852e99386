#pragma once

#include <string>

// A weighted connection between two vertex IDs, and at the same time a node of
// two intrusive singly linked chains kept by the graph: the all-edges chain
// (through nextAll) and the adjacency chain of one vertex (through nextAdj).
// Endpoints and weight never change after construction; only the graph
// rewrites the two links. The graph that a record is handed to owns it.
class Edge {
 public:
  Edge(int _a, int _b, double _weight) : a(_a), b(_b), weight(_weight) {}

  Edge(const Edge&) = delete;
  Edge& operator=(const Edge&) = delete;

  int either() const { return a; }
  // The endpoint opposite v: b for v == a, otherwise a.
  int other(int v) const { return v == a ? b : a; }
  double getWeight() const { return weight; }

  // Appends the edge text form, "(a,b:weight)", to `out`.
  void appendText(std::string& out) const;
  // Writes the edge text form to standard output, with no line end.
  void printMe() const;

  int a;                    // first endpoint, the ID typed first
  int b;                    // second endpoint, the ID typed second
  double weight;            // any value, negative and zero included
  Edge* nextAll = nullptr;  // next record in the graph's all-edges chain
  Edge* nextAdj = nullptr;  // next record in the adjacency chain this record is filed in
};
