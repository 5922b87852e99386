#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

// Writes "kruskal: out of memory allocating <what> (<count> entries)" to
// standard error and exits with status 1.
[[noreturn]] void exitOutOfMemory(const char* what, std::size_t count);

// A fixed-size heap array of a trivial type whose entries start as zero
// (null for pointers). The memory comes zeroed from the allocator, so a huge
// array costs nothing until its pages are touched. When the memory cannot be
// obtained the program cannot go on: it says so on standard error, naming what
// it was allocating, and exits with status 1.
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
      if (entries == nullptr) exitOutOfMemory(what, length);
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
