#pragma once

#include <string>

#include "graph/line_output.h"

class Edge;

// One line that encodes a graph for the viewer page:
//   <base address>?u&w&graph=V,a,b,w,a,b,w,...
// "u" (undirected) or "d" (directed), "w" for weighted, then the vertex count
// and the edges as flat triples. Every link starts with the same base address,
// the page's, which the program sets once at start-up.
class ViewerLink {
 public:
  ViewerLink(bool isDirected, int vertexCount);

  void addEdge(const Edge& e);
  // Writes the link as one line to `out`.
  void print(LineOutput out) const;

  // The page's address, without the "?"; empty until it is set.
  static const std::string& baseAddress();
  static void setBaseAddress(std::string address);

 private:
  static std::string& base();

  std::string line;      // the link so far
  bool hasEdge = false;  // a "," goes between triples, none after the last
};
