#include "graph/edge_weighted_graph.h"

#include <memory>
#include <string>

#include "graph/text_format.h"
#include "graph/viewer_link.h"

EdgeWeightedGraph::EdgeWeightedGraph(int N, bool _isDirected, bool _debug, LineOutput _console)
    : adj(N, "the adjacency lists"),
      p_vertexCount(N),
      isDirected(_isDirected),
      debug(_debug),
      console(_console),
      adjLines(N, "the adjacency listings") {}

EdgeWeightedGraph::~EdgeWeightedGraph() {
  // Mirror copies first. A record handed to addEdge is filed only under its
  // own `a`, a mirror copy only under its `b`, so in the chain of v the
  // records whose `a` differs from v are the mirror copies.
  for (int v = 0; v < vertexCount(); ++v) {
    delete adjLines[v];
    Edge* e = adj[v];
    while (e != nullptr) {
      Edge* next = e->nextAdj;
      if (e->a != v) delete e;
      e = next;
    }
  }
  // Then every record handed to addEdge, each in the all-edges chain once.
  Edge* e = allEdges;
  while (e != nullptr) {
    Edge* next = e->nextAll;
    delete e;
    e = next;
  }
}

void EdgeWeightedGraph::addEdge(Edge* e) {
  e->nextAll = allEdges;
  allEdges = e;
  const int va = e->either();
  const int vb = e->other(va);
  const double w = e->getWeight();
  addAdj(va, e);
  if (!isDirected) {
    // Held here until the chain of vb takes it, so that a refused copy is
    // released, also when the refusal's message cannot be written.
    auto eCopy = std::make_unique<Edge>(va, vb, w);
    if (addAdj(vb, eCopy.get())) {
      [[maybe_unused]] Edge* const filed = eCopy.release();  // owned through the chain now
    }
  }
  ++p_edgeCount;
}

bool EdgeWeightedGraph::addAdj(int vid, Edge* e) {
  std::string line;
  if (vid < 0 || vid >= vertexCount()) {
    line += "addAdj: vertex ";
    text::appendInt(line, vid);
    line += " is out of bounds 0, ";
    text::appendInt(line, static_cast<long long>(vertexCount()) - 1);
    line += ". Abort.";
    console.line(line);
    return false;
  }
  Edge** slot = &adj[vid];
  while (*slot != nullptr) {
    const Edge* temp = *slot;
    if ((temp->a == e->a && temp->b == e->b) || (temp->b == e->a && temp->a == e->b)) {
      line += "addAdj(): duplicate adjacency. Edge ";
      text::appendPointer(line, e);
      line += " already exists for ";
      text::appendInt(line, vid);
      line += ". Ignorning add for edge ";
      text::appendPointer(line, e);
      console.line(line);
      return false;
    }
    slot = &(*slot)->nextAdj;
  }
  // The listing grows before the record is linked: when memory runs out
  // there, the record is not in the chain, and whoever holds it releases it.
  std::string*& listing = adjLines[vid];
  if (listing == nullptr) {
    auto fresh = std::make_unique<std::string>();
    text::appendInt(*fresh, vid);
    *fresh += "->";
    listing = fresh.release();
  }
  e->appendText(*listing);
  *slot = e;
  return true;
}

void EdgeWeightedGraph::printAdj() const {
  console.line("\nAdjacencies: All Vertices and their respective adj lists:");
  std::string line;
  for (int v = 0; v < vertexCount(); ++v) {
    if (const std::string* listing = adjLines[v]; listing != nullptr) {
      console.line(*listing);
    } else {
      line.clear();
      text::appendInt(line, v);
      line += "->";
      console.line(line);
    }
  }
}

void EdgeWeightedGraph::printAllEdges() const {
  console.line("printAllEdges():");
  std::string line;
  for (const Edge* e = allEdges; e != nullptr; e = e->nextAll) {
    line.clear();
    e->appendText(line);
    console.line(line);
  }
  console.blankLine();
  printPlotwebURL();
}

void EdgeWeightedGraph::printPlotwebURL() const {
  ViewerLink link(isDirected, vertexCount());
  for (const Edge* e = allEdges; e != nullptr; e = e->nextAll) link.addEdge(*e);
  link.print(console);
}
