// Writes a deterministic input for the program: a vertex count V, then E edge
// triples "a b weight" with distinct unordered pairs and no self-loops (so no
// duplicate-filing message, whose record addresses change from run to run,
// ever appears), then "-1 -1 -1".
//
//   gen_input V E SEED > graph.in
//
// The same V, E and SEED give the same bytes on every machine: the generator
// uses its own splitmix64 stream rather than the standard library's
// distributions, whose results differ between implementations. Weights are
// full of ties (mostly small integers) with some decimals, tiny and huge
// values mixed in, so the number formats all show up in the transcript.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

struct SplitMix64 {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform enough in [0, n) for n far below 2^64.
  std::uint64_t below(std::uint64_t n) { return next() % n; }
};

std::string weightText(SplitMix64& rng) {
  const std::uint64_t kind = rng.below(100);
  const unsigned long long k = rng.below(1000);
  char buffer[64];
  if (kind < 70) {
    std::snprintf(buffer, sizeof buffer, "%llu", k % 100 + 1);  // many ties
  } else if (kind < 90) {
    std::snprintf(buffer, sizeof buffer, "%llu.%llu", k / 10, k % 10);
  } else if (kind < 95) {
    std::snprintf(buffer, sizeof buffer, "0.0000%llu", k + 1);  // scientific when printed
  } else {
    std::snprintf(buffer, sizeof buffer, "%llu%03llu%03llu.5", k + 1, k, k);
  }
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_input V E SEED\n");
    return 2;
  }
  const long long V = std::atoll(argv[1]);
  const long long E = std::atoll(argv[2]);
  SplitMix64 rng{std::strtoull(argv[3], nullptr, 10)};
  if (V < 2 || E < 0 || E > V * (V - 1) / 2) {
    std::fprintf(stderr, "gen_input: need V >= 2 and 0 <= E <= V(V-1)/2\n");
    return 2;
  }

  std::printf("%lld\n", V);
  std::unordered_set<unsigned long long> pairs;
  for (long long i = 0; i < E;) {
    const auto a = static_cast<unsigned long long>(rng.below(static_cast<std::uint64_t>(V)));
    const auto b = static_cast<unsigned long long>(rng.below(static_cast<std::uint64_t>(V)));
    if (a == b) continue;
    const unsigned long long lo = a < b ? a : b;
    const unsigned long long hi = a < b ? b : a;
    if (!pairs.insert(lo * static_cast<unsigned long long>(V) + hi).second) continue;
    std::printf("%llu %llu %s\n", a, b, weightText(rng).c_str());
    ++i;
  }
  std::printf("-1 -1 -1\n");
  return 0;
}
