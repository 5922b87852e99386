#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "graph/out_of_memory.h"

// A fixed-size heap array of a trivial type whose entries start as zero
// (null for pointers). The memory comes zeroed from the allocator, so a huge
// array costs nothing until its pages are touched. When the memory cannot be
// obtained the constructor throws OutOfMemory, naming what it was allocating.
template <typename T>
class ZeroedArray {
  static_assert(std::is_trivial_v<T>, "entries are created by zeroing memory");

 public:
  // `what` names the array in the out-of-memory message; a negative count
  // makes an empty array.
  ZeroedArray(long long count, const char* what) {
    if (count > 0) {
      const auto length = static_cast<std::size_t>(count);
      // T is often a pointer type, and then its size is the entry size wanted.
      // NOLINTNEXTLINE(bugprone-sizeof-expression)
      entries = static_cast<T*>(std::calloc(length, sizeof(T)));
      if (entries == nullptr) throw OutOfMemory(what, length);
    }
  }
  ~ZeroedArray() { std::free(entries); }

  ZeroedArray(const ZeroedArray&) = delete;
  ZeroedArray& operator=(const ZeroedArray&) = delete;

  T& operator[](std::ptrdiff_t i) { return entries[i]; }
  const T& operator[](std::ptrdiff_t i) const { return entries[i]; }

 private:
  T* entries = nullptr;  // null for an empty array
};
