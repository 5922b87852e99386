/*
 * Grows the forest greedily: an accepted edge merges its endpoints' groups at once, so a later
 * edge between them, even an exact duplicate, is rejected.
 */
#include "mst/select_edges.h"

long long selectEdges(EdgeQueue& pq, UnionFind& uf, long long treeSize,
                      ZeroedArray<const Edge*>& chosen) {
  long long count = 0;
  while (!pq.empty() && count < treeSize) {
    const Edge* smallestEdge = pq.top().edge;
    const int v = smallestEdge->either();
    const int w = smallestEdge->other(v);
    if (!uf.isConnected(v, w)) {  // v-w does not close a cycle
      uf.unify(v, w);
      chosen[count++] = smallestEdge;
    }
    pq.pop();
  }
  return count;
}
