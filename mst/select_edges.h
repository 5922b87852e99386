#pragma once

#include "graph/edge.h"
#include "graph/zeroed_array.h"
#include "mst/edge_queue.h"
#include "mst/union_find.h"

// Kruskal's selection: pops `pq` lightest first and keeps, in `chosen`, every
// edge whose endpoints `uf` does not yet connect, until `treeSize` edges are
// kept (the rest of the queue stays unexamined) or the queue runs empty.
// Returns how many were kept; `chosen` needs `treeSize` slots.
long long selectEdges(EdgeQueue& pq, UnionFind& uf, long long treeSize,
                      ZeroedArray<const Edge*>& chosen);
