// The core of the tree builder without printing: the edge heap, the
// union-find and Kruskal's selection, each against a standard-library or
// sort-based reference on the same data in the same run. Figures are
// nanoseconds per edge (per pair for the union-find); a table of ratios
// follows the usual report.
//
//   build-bench/bench/core_bench [--benchmark_filter=Select]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "graph/edge.h"
#include "graph/zeroed_array.h"
#include "mst/binary_heap.h"
#include "mst/edge_queue.h"
#include "mst/select_edges.h"
#include "mst/union_find.h"

namespace {

using Compare = CompareEdgeByWeight;
using PointerHeap = BinaryHeap<const Edge*, Compare>;  // the queue as a plain pointer heap
using StdPointerQueue = std::priority_queue<const Edge*, std::vector<const Edge*>, Compare>;
using ProgramEntry = EdgeQueue::value_type;
using StdEntryQueue = std::priority_queue<ProgramEntry, std::vector<ProgramEntry>, Compare>;

// The union-find announces itself when it is made; the benchmarks bind its
// output to this, which drops every line.
struct DiscardLines {
  void line(std::string_view /*text*/) {}
  void prompt(std::string_view /*text*/) {}
};

// Random edges over V vertices, each its own heap record as in the program,
// listed in the order they are queued. Weights take `distinctWeights` integer
// values, so a small number means many ties.
class RandomEdges {
 public:
  RandomEdges(int V, long long E, int distinctWeights, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> vertex(0, V - 1);
    std::uniform_int_distribution<int> weight(0, distinctWeights - 1);
    records.reserve(static_cast<std::size_t>(E));
    edges.reserve(static_cast<std::size_t>(E));
    for (long long i = 0; i < E; ++i) {
      const int a = vertex(rng);
      const int b = vertex(rng);
      records.push_back(std::make_unique<Edge>(a, b, weight(rng)));
      edges.push_back(records.back().get());
    }
  }
  const std::vector<const Edge*>& list() const { return edges; }

 private:
  std::vector<std::unique_ptr<Edge>> records;
  std::vector<const Edge*> edges;
};

// The last graph made, kept for the next benchmark of the same size.
const std::vector<const Edge*>& edgesFor(int V, long long E, int distinctWeights) {
  static std::unique_ptr<RandomEdges> cached;
  static std::tuple<int, long long, int> cachedKey;
  const auto key = std::make_tuple(V, E, distinctWeights);
  if (!cached || cachedKey != key) {
    cached.reset();
    cached = std::make_unique<RandomEdges>(V, E, distinctWeights, 20261220u);
    cachedKey = key;
  }
  return cached->list();
}

void reportPerEdge(benchmark::State& state, std::size_t edgeCount) {
  state.counters["per_edge"] = benchmark::Counter(
      static_cast<double>(edgeCount),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- The edge heap: push every edge, then pop them all ----------------------
constexpr long long kHeapEdges = 1000000;
constexpr int kTiedWeights = 100;

template <typename Queue>
void heapPushPopAll(benchmark::State& state) {
  const auto& edges = edgesFor(1000, state.range(0), kTiedWeights);
  for (auto _ : state) {
    Queue queue;
    for (const Edge* e : edges) queue.push(typename Queue::value_type(e));
    while (!queue.empty()) {
      benchmark::DoNotOptimize(queue.top());
      queue.pop();
    }
  }
  reportPerEdge(state, edges.size());
}

// ---- The union-find as Kruskal uses it --------------------------------------
// For each random pair: isConnected, and unify when they are apart.
void unionFindKruskalPattern(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const std::size_t pairCount = 4 * static_cast<std::size_t>(n);
  std::vector<std::pair<int, int>> pairs(pairCount);
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> element(0, n - 1);
  for (auto& p : pairs) p = {element(rng), element(rng)};
  for (auto _ : state) {
    DiscardLines discard;
    const auto uf = std::make_unique<UnionFind>(n, false, discard);
    for (const auto& [a, b] : pairs) {
      if (!uf->isConnected(a, b)) uf->unify(a, b);
    }
    benchmark::DoNotOptimize(uf->countGroups());
  }
  reportPerEdge(state, pairCount);
}

// ---- Tree selection: the program's heap against sorting the edges -----------
constexpr int kSelectionWeights = 1000000;

void selectWithHeap(benchmark::State& state) {
  const auto V = static_cast<int>(state.range(0));
  const auto& edges = edgesFor(V, state.range(1), kSelectionWeights);
  std::size_t popped = 0;
  for (auto _ : state) {
    DiscardLines discard;
    const auto uf = std::make_unique<UnionFind>(V, false, discard);
    EdgeQueue pq;
    for (const Edge* e : edges) pq.push(ProgramEntry(e));
    ZeroedArray<const Edge*> chosen(V - 1, "the chosen edges");
    benchmark::DoNotOptimize(selectEdges(pq, *uf, V - 1, chosen));
    popped = edges.size() - pq.size();
  }
  reportPerEdge(state, edges.size());
  state.counters["popped"] = static_cast<double>(popped) / static_cast<double>(edges.size());
}

// The reference: sort the edge pointers by weight, then take them in order
// with the same union-find.
void selectWithSort(benchmark::State& state) {
  const auto V = static_cast<int>(state.range(0));
  const auto& edges = edgesFor(V, state.range(1), kSelectionWeights);
  std::size_t examined = 0;
  for (auto _ : state) {
    DiscardLines discard;
    const auto uf = std::make_unique<UnionFind>(V, false, discard);
    std::vector<const Edge*> sorted(edges);
    std::sort(sorted.begin(), sorted.end(),
              [](const Edge* x, const Edge* y) { return x->getWeight() < y->getWeight(); });
    ZeroedArray<const Edge*> chosen(V - 1, "the chosen edges");
    long long count = 0;
    std::size_t i = 0;
    for (; i < sorted.size() && count < V - 1; ++i) {
      const Edge* e = sorted[i];
      const int v = e->either();
      const int w = e->other(v);
      if (!uf->isConnected(v, w)) {
        uf->unify(v, w);
        chosen[count++] = e;
      }
    }
    benchmark::DoNotOptimize(count);
    examined = i;
  }
  reportPerEdge(state, edges.size());
  state.counters["popped"] = static_cast<double>(examined) / static_cast<double>(edges.size());
}

// ---- Report: the usual table, then the ratios of pairs measured together ----
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions, the median of the repetitions.
    for (const Run& run : runs) {
      const auto counter = run.counters.find("per_edge");
      if (counter == run.counters.end()) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
        perEdge[run.run_name.str()] = counter->second.value * 1e9;
    }
  }

  // Each program_queue figure against the references measured in this run.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\n";
    row(out, "program queue vs reference", "ns/edge", "ref ns", "ratio");
    const std::string ours = "/program_queue/";
    for (const auto& [name, ns] : perEdge) {
      const auto at = name.find(ours);
      if (at == std::string::npos) continue;
      for (const std::string ref : {"sort", "std_pq_pointers", "std_pq_entries", "pointer_heap"}) {
        std::string refName = name;
        refName.replace(at, ours.size(), "/" + ref + "/");
        const auto found = perEdge.find(refName);
        if (found == perEdge.end()) continue;
        row(out, name + " vs " + ref, number(ns), number(found->second),
            number(ns / found->second));
      }
    }
  }

 private:
  static std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
  }
  static void row(std::ostream& out, const std::string& name, const std::string& ns,
                  const std::string& ref, const std::string& ratio) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%-56s %10s %10s %7s\n", name.c_str(), ns.c_str(),
                  ref.c_str(), ratio.c_str());
    out << buffer;
  }

  std::map<std::string, double> perEdge;  // ns per edge by benchmark name
};

void registerAll() {
  benchmark::RegisterBenchmark("Heap/program_queue", heapPushPopAll<EdgeQueue>)->Arg(kHeapEdges);
  benchmark::RegisterBenchmark("Heap/pointer_heap", heapPushPopAll<PointerHeap>)->Arg(kHeapEdges);
  benchmark::RegisterBenchmark("Heap/std_pq_pointers", heapPushPopAll<StdPointerQueue>)
      ->Arg(kHeapEdges);
  benchmark::RegisterBenchmark("Heap/std_pq_entries", heapPushPopAll<StdEntryQueue>)
      ->Arg(kHeapEdges);
  benchmark::RegisterBenchmark("UnionFind/kruskal_pattern", unionFindKruskalPattern)->Arg(1000000);

  const std::pair<int, long long> sizes[] = {
      {100000, 1000000}, {100000, 10000000}, {1000000, 1000000}, {1000000, 10000000}};
  for (const auto& [V, E] : sizes) {
    for (const auto& [name, fn] : {std::make_pair("Select/program_queue", selectWithHeap),
                                   std::make_pair("Select/sort", selectWithSort)}) {
      benchmark::RegisterBenchmark(name, fn)
          ->ArgNames({"V", "E"})
          ->Args({V, E})
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
