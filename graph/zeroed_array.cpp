#include "graph/zeroed_array.h"

#include <cstdio>
#include <iostream>

void exitOutOfMemory(const char* what, std::size_t count) {
  // What the transcript already holds stays visible above the message.
  std::cout.flush();
  std::fprintf(stderr, "kruskal: out of memory allocating %s (%zu entries)\n", what, count);
  std::exit(1);
}
