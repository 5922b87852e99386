#pragma once

// The whole exchange with the user on standard input and output: the vertex
// count, the edge entry loop with the adjacency echo, the edge list with the
// graph's viewer link, and the minimum spanning tree report. Returns the exit
// status.
int runDialogue();
