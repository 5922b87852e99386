/*
 * Keeps disjoint groups as trees of parent links in which a root points at itself. Merging and the
 * connection test both go through getGroup, which walks to the root and then flattens the path, so
 * even a query rewrites links. Only unify changes which nodes are roots, along with their sizes
 * and the group count.
 */
#include "mst/union_find.h"

#include <cassert>
#include <string>

#include "graph/text_format.h"

UnionFind::UnionFind(int n, bool _debug, LineOutput _console)
    : N(n),
      parents(n, "the union-find parents"),
      groupSize(n, "the union-find group sizes"),
      groupCount(n),
      debug(_debug),
      console(_console) {
  std::string line = "UnionFind constructor: Creating ";
  text::appendInt(line, n);
  line += " nodes ";
  console.line(line);
  for (int i = 0; i < n; ++i) {
    parents[i] = i;
    groupSize[i] = 1;
  }
}

int UnionFind::getGroup(int a) {
  assert(0 <= a && a < N);
  if (debug) {
    std::string line = "Looking for node ";
    text::appendInt(line, a);
    console.line(line);
  }
  int thisNode = a;
  while (parents[thisNode] != thisNode) {
    thisNode = parents[thisNode];
    ++getParentCount;
  }
  doCompress(a, thisNode);
  return thisNode;
}

// Each old link is saved before it is overwritten, being the only way up. With links 3->2->1 and
// root 1, node 3 is pointed at 1, then node 2.
void UnionFind::doCompress(int a, int rootA) {
  int node = a;
  while (node != rootA) {
    const int temp = parents[node];
    parents[node] = rootA;
    node = temp;
  }
}

int UnionFind::unify(int a, int b) {
  const int rootA = getGroup(a);
  const int rootB = getGroup(b);
  int result = rootA;
  if (rootA == rootB) {
    if (debug) {
      std::string line = "Abort: ";
      text::appendInt(line, a);
      line += " and ";
      text::appendInt(line, b);
      line += " already have the same parent which is ";
      text::appendInt(line, rootA);
      console.line(line);
    }
  } else {
    int& sizeA = groupSize[rootA];
    int& sizeB = groupSize[rootB];
    // The smaller group goes below the larger to keep paths short: sizes 2 and 3 leave rootB with
    // 5 and rootA with 0.
    if (sizeA < sizeB) {
      parents[rootA] = rootB;
      sizeB += sizeA;
      sizeA = 0;
      result = rootB;
    } else {
      parents[rootB] = rootA;
      sizeA += sizeB;
      sizeB = 0;
    }
    --groupCount;
  }
  if (debug) {
    std::string line = "unify(";
    text::appendInt(line, a);
    line += ", ";
    text::appendInt(line, b);
    line += ") = ";
    text::appendInt(line, result);
    console.line(line);
  }
  return result;
}

bool UnionFind::isConnected(int a, int b) {
  const int groupOfA = getGroup(a);
  return groupOfA == getGroup(b);
}
