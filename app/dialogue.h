#pragma once

#include "app/console.h"

// The whole exchange with the user through `console`: the vertex count, the
// edge entry loop with the adjacency echo, the edge list with the graph's
// viewer link, and the minimum spanning tree report. Input that ends, or
// cannot be read, ends the edge entry as a negative id does; afterwards
// console.readError() tells whether the input could not be read. Output that
// cannot be written, or memory that runs out, ends the dialogue with the
// exception that reports it (WriteError, OutOfMemory, std::bad_alloc).
void runDialogue(Console& console);
