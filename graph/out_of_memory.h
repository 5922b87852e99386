#pragma once

#include <cstddef>

// Thrown when an array sized from a count cannot be allocated. It names the
// array and its size, for the message that the program ends with.
class OutOfMemory {
 public:
  OutOfMemory(const char* _array, std::size_t _entries) : array(_array), entries(_entries) {}

  const char* array;    // what was being allocated, as "the adjacency lists"
  std::size_t entries;  // how many entries were asked for
};
