#include <iostream>

#include "app/dialogue.h"

int main() {
  // The program's own buffers: each line still goes out in one write at its
  // line end, and standard input stays tied to standard output.
  std::ios::sync_with_stdio(false);
  return runDialogue();
}
