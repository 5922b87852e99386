#include "app/dialogue.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/number_readers.h"
#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "graph/text_format.h"
#include "mst/kruskal_mst.h"

int runDialogue() {
  std::string line =
      "Edge Weighted Graphs - Kruskals MST (Solution) \n"
      "Test with : 4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1";
  text::writeLine(line);

  int N = 5;
  text::write(" How many nodes do you want in your graph(ex: 10)? ");
  // One plain read: a bad token leaves 0 (or the nearer 32-bit limit) and a
  // failed input that the first edge read then reports; end of input keeps 5.
  readInteger(N);
  const long long highestId = static_cast<long long>(N) - 1;

  line = "NOTE: All vertex IDs must be from zero to ";
  text::appendInt(line, highestId);
  line += " (inclusive)";
  text::writeLine(line);

  const bool isDirected = false;
  EdgeWeightedGraph g(N, isDirected, false);

  line = "Enter pairs of ids, or any negative pair of values when done entering pairs";
  text::writeLine(line);

  std::string prompt = "\nEnter 2 vertex IDs (an edge pair), each between 0 and ";
  text::appendInt(prompt, highestId);
  prompt += " and a WEIGHT (separated by a space, then return): ";
  while (true) {
    text::write(prompt);
    const int x = getIntegerInput();
    const int y = getIntegerInput();
    const double w = getDoubleInput();
    // An incomplete triple at the end of the input is never filed.
    if (inputEnded()) break;
    if (x < 0 || y < 0) break;
    g.addEdge(new Edge(x, y, w));
    g.printAdj();
  }

  line = "main(): Building MST from graph with edges: ";
  text::writeLine(line);
  g.printAllEdges();
  text::writeLine(line);

  KruskalMST m(&g, false);

  // Input that could not be read ended the dialogue like an end of input; the
  // report stands, but the run did not get all its input.
  if (const int error = inputReadError(); error != 0) {
    std::fprintf(stderr, "kruskal: read error: %s\n", std::strerror(error));
    return 1;
  }
  return 0;
}
