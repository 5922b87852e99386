#pragma once

#include <cassert>

#include "graph/line_output.h"
#include "graph/zeroed_array.h"

// Disjoint sets over 0..N-1; union by size, full path compression; near-
// constant amortised cost per operation. Callers owe it 0 <= element < N.
// It announces itself on the output it is given and, built with debug on,
// traces its lookups and merges there.
class UnionFind {
 public:
  UnionFind(int n, bool _debug, LineOutput _console);

  UnionFind(const UnionFind&) = delete;
  UnionFind& operator=(const UnionFind&) = delete;

  // The root of a's group; afterwards every element on the path points at it.
  int getGroup(int a);
  // Points every element on the path from a up to rootA directly at rootA.
  void doCompress(int a, int rootA);
  // Merges the groups of a and b and returns the root of the merged group;
  // on equal sizes the root of a's group stays the root.
  int unify(int a, int b);
  bool isConnected(int a, int b);

  // Reads for tests and statistics; none of them changes anything.
  int countGroups() const { return groupCount; }
  int parentOf(int x) const {
    assert(0 <= x && x < N);
    return parents[x];
  }
  int groupSizeOf(int x) const {
    assert(0 <= x && x < N);
    return groupSize[x];
  }
  int parentLinksFollowed() const { return getParentCount; }

 private:
  [[maybe_unused]] int N;      // number of elements; read by the precondition checks
  ZeroedArray<int> parents;    // parents[x] == x exactly when x is a root
  ZeroedArray<int> groupSize;  // for a root, its group's size; 0 once attached below another root
  int groupCount;              // N, less one for every merge of two groups
  bool debug;                  // trace lookups and merges
  [[maybe_unused]] int compareCount = 0;  // statistics counter that nothing changes
  int getParentCount = 0;                 // parent links followed by all getGroup calls
  LineOutput console;                     // where the creating line and the traces go
};
