#pragma once

// The whole exchange with the user on standard input and output: the vertex
// count, the edge entry loop with the adjacency echo, the edge list with the
// graph's viewer link, and the minimum spanning tree report. Returns the exit
// status: 0, or 1 when standard input could not be read (the report is then
// printed all the same, and the reason is written to standard error).
int runDialogue();
