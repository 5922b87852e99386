// Prints the tree builder's edge heap after every operation, so that the
// page's copy of the heap can be checked against it entry for entry.
//
// Reads a graph link's value ("V,a,b,w,a,b,w,...", newest edge first, as
// the program prints it) on standard input. Pushes the edges whose ids lie in
// 0..V-1 in that order, as the builder does, then pops until the heap is
// empty. After each operation it prints one line: "push" or "pop", then each
// entry of the heap's array from slot 0 as " i:(a,b:w)", where i is the
// edge's position in the link.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graph/edge.h"
#include "mst/kruskal_mst.h"

namespace {

using EdgeQueue = KruskalMST::EdgeQueue;

bool readNumber(const std::string& text, std::size_t& at, double& out) {
  const std::size_t end = text.find(',', at);
  const std::string word = text.substr(at, end == std::string::npos ? end : end - at);
  at = end == std::string::npos ? text.size() : end + 1;
  if (word.empty()) return false;
  char* stop = nullptr;
  out = std::strtod(word.c_str(), &stop);
  return *stop == '\0';
}

void printHeap(const char* op, const EdgeQueue& pq,
               const std::unordered_map<const Edge*, std::size_t>& position, std::string& line) {
  line = op;
  for (std::size_t i = 0; i < pq.size(); ++i) {
    const Edge* e = pq[i].edge;
    line += ' ';
    line += std::to_string(position.at(e));
    line += ':';
    e->appendText(line);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

int main() {
  std::string text;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::size_t at = 0;
  double count = 0;
  if (!readNumber(text, at, count)) {
    std::fputs("heap_trace: expected a graph link's value: V,a,b,w,...\n", stderr);
    return 2;
  }
  const auto V = static_cast<long long>(count);

  std::vector<std::unique_ptr<Edge>> edges;
  while (at < text.size()) {
    double a = 0;
    double b = 0;
    double w = 0;
    if (!readNumber(text, at, a) || !readNumber(text, at, b) || !readNumber(text, at, w)) {
      std::fputs("heap_trace: the link ends inside an edge\n", stderr);
      return 2;
    }
    edges.push_back(std::make_unique<Edge>(static_cast<int>(a), static_cast<int>(b), w));
  }

  std::unordered_map<const Edge*, std::size_t> position;
  EdgeQueue pq;
  std::string line;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = *edges[i];
    position[&e] = i;
    if (e.a < 0 || e.a >= V || e.b < 0 || e.b >= V) continue;
    pq.push(KruskalMST::QueuedEdge(&e));
    printHeap("push", pq, position, line);
  }
  while (!pq.empty()) {
    pq.pop();
    printHeap("pop", pq, position, line);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
