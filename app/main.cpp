#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "app/console.h"
#include "app/dialogue.h"
#include "app/viewer_page.h"
#include "app/write_error.h"
#include "graph/out_of_memory.h"
#include "graph/viewer_link.h"

// The program's edge: it binds the console to the standard streams, runs the
// dialogue, and turns how the run ended into one line on standard error and
// the exit status.
int main() {
  // The streams' own buffers instead of C stdio's. The console flushes at
  // every line end and before every read, so each line still goes out in one
  // write and a prompt shows before the program waits for the answer.
  std::ios::sync_with_stdio(false);
  ViewerLink::setBaseAddress(viewerPageAddress());
  Console console(std::cin, std::cout);
  try {
    runDialogue(console);
  } catch (const WriteError& failure) {
    // The transcript is incomplete; nothing more is written or read.
    std::fprintf(
        stderr, "kruskal: write error: %s\n",
        failure.errorNumber != 0 ? std::strerror(failure.errorNumber) : "standard output failed");
    return 1;
  } catch (const OutOfMemory& failure) {
    // What the transcript already holds stays visible above the message.
    std::cout.flush();
    std::fprintf(stderr, "kruskal: out of memory allocating %s (%zu entries)\n", failure.array,
                 failure.entries);
    return 1;
  } catch (const std::bad_alloc&) {
    // Edge records and the working strings and queue come from operator new.
    std::cout.flush();
    std::fputs("kruskal: out of memory allocating edge records and working storage\n", stderr);
    return 1;
  }
  // Input that could not be read ended the dialogue like an end of input; the
  // report stands, but the run did not get all its input.
  if (const int error = console.readError(); error != 0) {
    std::fprintf(stderr, "kruskal: read error: %s\n", std::strerror(error));
    return 1;
  }
  return 0;
}
