#pragma once

#include <cstddef>
#include <vector>

// A binary heap in a 0-based growable array; the top is the entry that no
// other entry ranks below. `RanksBelow(x, y)` answers whether x belongs below
// y, so with a "heavier than" test the lightest entry is on top.
//
// The push and pop steps are fixed, so the order in which equal entries come
// out is the same whichever standard library builds the program: push never
// lifts an entry above an equal parent, and pop always walks the hole to the
// bottom (taking the right child unless it ranks strictly below the left one)
// before sifting the last entry back up. A comparison with a NaN ranks
// nothing below anything. viewer/core/replay.js mirrors this heap for the
// page.
template <typename T, typename RanksBelow>
class BinaryHeap {
 public:
  using value_type = T;

  bool empty() const { return heap.empty(); }
  std::size_t size() const { return heap.size(); }
  const T& top() const { return heap.front(); }
  // Slot i of the heap's array, 0 <= i < size(): the top is slot 0 and the
  // children of slot k are 2k + 1 and 2k + 2.
  const T& operator[](std::size_t i) const { return heap[i]; }

  void push(const T& value) {
    heap.push_back(value);
    siftUp(heap.size() - 1, value);
  }

  void pop() {
    const std::size_t s = heap.size();
    if (s > 1) {
      const T value = heap[s - 1];
      heap[s - 1] = heap[0];
      const std::size_t hole = siftHoleToBottom(s - 1);
      siftUp(hole, value);
    }
    heap.pop_back();
  }

 private:
  // Moves the hole at the root down to a leaf of the first `len` slots, each
  // time filling it from the child that ranks higher: the right child unless
  // it ranks strictly below the left one. Returns where the hole ends.
  std::size_t siftHoleToBottom(std::size_t len) {
    std::size_t hole = 0;
    for (std::size_t child = 1; child < len; child = 2 * hole + 1) {
      if (child + 1 < len && !ranksBelow(heap[child + 1], heap[child])) ++child;
      heap[hole] = heap[child];
      hole = child;
    }
    return hole;
  }

  // Lifts `value` from `hole` while its parent ranks below it, then stores it.
  void siftUp(std::size_t hole, const T& value) {
    while (hole > 0) {
      const std::size_t parent = (hole - 1) / 2;
      if (!ranksBelow(heap[parent], value)) break;
      heap[hole] = heap[parent];
      hole = parent;
    }
    heap[hole] = value;
  }

  std::vector<T> heap;
  RanksBelow ranksBelow;
};
