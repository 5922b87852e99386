#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "app/dialogue.h"
#include "app/viewer_page.h"
#include "graph/viewer_link.h"

namespace {

// Edge records and the working strings and queue come from operator new; when
// it has nothing left to give, the run cannot go on.
[[noreturn]] void exitOutOfMemory() {
  std::cout.flush();
  std::fputs("kruskal: out of memory allocating edge records and working storage\n", stderr);
  std::exit(1);
}

}  // namespace

int main() {
  std::set_new_handler(exitOutOfMemory);
  // The program's own buffers: each line still goes out in one write at its
  // line end, and standard input stays tied to standard output.
  std::ios::sync_with_stdio(false);
  ViewerLink::setBaseAddress(viewerPageAddress());
  return runDialogue();
}
