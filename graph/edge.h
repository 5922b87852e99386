#pragma once

#include <string>

#include "graph/line_output.h"

// A weighted connection between two vertex IDs, and at the same time a node of
// two intrusive singly linked chains kept by the graph: the all-edges chain
// (through nextAll) and the adjacency chain of one vertex (through nextAdj).
// Endpoints and weight are fixed at construction, and so is the text form
// formatted from them; only the graph rewrites the two links. The graph that a
// record is handed to owns it.
class Edge {
 public:
  Edge(int _a, int _b, double _weight);

  Edge(const Edge&) = delete;
  Edge& operator=(const Edge&) = delete;

  int either() const { return a; }
  // The endpoint opposite v: b for v == a, otherwise a.
  int other(int v) const { return v == a ? b : a; }
  double getWeight() const { return weight; }

  // Appends the edge text form, "(a,b:weight)", to `out`.
  void appendText(std::string& out) const { out.append(textForm, textLength); }
  // Writes the edge text form to `out`, with no line end.
  void printMe(LineOutput out) const;

  const int a;              // first endpoint, the ID typed first
  const int b;              // second endpoint, the ID typed second
  const double weight;      // any value, negative and zero included
  Edge* nextAll = nullptr;  // next record in the graph's all-edges chain
  Edge* nextAdj = nullptr;  // next record in the adjacency chain this record is filed in

 private:
  // The text form is formatted once, at construction: the adjacency echo
  // lists every filed record again after each edge, so most of the output is
  // copies of it. The longest is "(-2147483648,-2147483648:-1.23457e+308)".
  static constexpr int kTextCapacity = 39;
  char textForm[kTextCapacity];  // "(a,b:weight)", not terminated
  unsigned char textLength;      // characters of textForm in use
};
