#include "mst/kruskal_mst.h"

#include <string>

#include "graph/text_format.h"
#include "graph/viewer_link.h"
#include "mst/select_edges.h"
#include "mst/union_find.h"

namespace {

bool endpointsInRange(const Edge& e, int vertexCount) {
  return 0 <= e.a && e.a < vertexCount && 0 <= e.b && e.b < vertexCount;
}

}  // namespace

KruskalMST::KruskalMST(const EdgeWeightedGraph* g, bool debug, LineOutput console)
    : mstEdges(static_cast<long long>(g->vertexCount()) - 1, "the tree's edge list") {
  const int V = g->vertexCount();
  // A tree over V vertices has V - 1 edges; no vertex means no edge.
  const long long treeSize = V > 0 ? V - 1 : 0;
  EdgeQueue pq;
  UnionFind uf(V > 0 ? V : 0, false, console);

  console.line("MST building priority queue");
  // Edges the graph refused as out of range cannot be looked up in the
  // union-find, so they are left out of the queue and its listing.
  std::string line;
  for (const Edge* e = g->getAllEdges(); e != nullptr; e = e->nextAll) {
    if (!endpointsInRange(*e, V)) continue;
    line.clear();
    if (debug) line += "   pushing edge ";
    e->appendText(line);
    console.line(line);
    pq.push(QueuedEdge(e));
  }

  mstCount = selectEdges(pq, uf, treeSize, mstEdges);

  console.blankLine();
  console.line("MST Edge list is: ");
  sum = 0;
  ViewerLink link(false, V);
  for (long long i = 0; i < mstCount; ++i) {
    line.clear();
    mstEdges[i]->appendText(line);
    console.line(line);
    sum += mstEdges[i]->getWeight();
    link.addEdge(*mstEdges[i]);
  }
  line = "Total weight = ";
  text::appendReal(line, sum);
  console.line(line);
  link.print(console);
}

std::vector<const Edge*> KruskalMST::edges() const {
  std::vector<const Edge*> chosen;
  chosen.reserve(static_cast<std::size_t>(mstCount));
  for (long long i = 0; i < mstCount; ++i) chosen.push_back(mstEdges[i]);
  return chosen;
}
