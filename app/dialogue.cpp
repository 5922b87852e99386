#include "app/dialogue.h"

#include <string>

#include "graph/edge.h"
#include "graph/edge_weighted_graph.h"
#include "graph/text_format.h"
#include "mst/kruskal_mst.h"

void runDialogue(Console& console) {
  console.line(
      "Edge Weighted Graphs - Kruskals MST (Solution) \n"
      "Test with : 4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1");

  int N = 5;
  console.prompt(" How many nodes do you want in your graph(ex: 10)? ");
  // One plain read: a bad token leaves 0 (or the nearer 32-bit limit) and a
  // failed input that the first edge read then reports; end of input keeps 5.
  console.readInteger(N);
  const long long highestId = static_cast<long long>(N) - 1;

  std::string line = "NOTE: All vertex IDs must be from zero to ";
  text::appendInt(line, highestId);
  line += " (inclusive)";
  console.line(line);

  const bool isDirected = false;
  EdgeWeightedGraph g(N, isDirected, false, console);

  console.line("Enter pairs of ids, or any negative pair of values when done entering pairs");

  std::string prompt = "\nEnter 2 vertex IDs (an edge pair), each between 0 and ";
  text::appendInt(prompt, highestId);
  prompt += " and a WEIGHT (separated by a space, then return): ";
  while (true) {
    console.prompt(prompt);
    const int x = console.getIntegerInput();
    const int y = console.getIntegerInput();
    const double w = console.getDoubleInput();
    // An incomplete triple at the end of the input is never filed.
    if (console.inputEnded()) break;
    if (x < 0 || y < 0) break;
    g.addEdge(new Edge(x, y, w));
    g.printAdj();
  }

  console.line("main(): Building MST from graph with edges: ");
  g.printAllEdges();
  console.blankLine();

  const KruskalMST m(&g, false, console);
}
