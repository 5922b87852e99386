// Runs the whole dialogue on the fuzz input, through a console over the input
// and an output that keeps the last lines, and checks that every run ends
// with the tree report: the total
// weight line, then the tree link for the vertex count that was read, and
// nothing after it. Crashes, sanitizer reports, leaks and hangs are found by
// libFuzzer itself.
//
// Vertex counts above maxVertices are skipped here (the program itself takes
// any count): every edge echoes all adjacency lists, so large counts only make
// runs slow, and a huge one asks for more memory than a fuzzing process has.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

#include "app/console.h"
#include "app/dialogue.h"
#include "app/number_scanner.h"
#include "graph/viewer_link.h"

namespace {

constexpr int maxVertices = 1000;

// Reads the fuzz input in place.
class MemorySource : public std::streambuf {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) {
    // Nothing writes through a get area; the cast only fits the interface.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

// Keeps the last two complete lines of the output and the unfinished one.
class TailSink : public std::streambuf {
 public:
  const std::string& secondLastLine() const { return previous; }
  const std::string& lastLine() const { return last; }
  const std::string& unfinished() const { return current; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
  }

 private:
  void put(char c) {
    if (c != '\n') {
      current += c;
      return;
    }
    previous.swap(last);
    last.swap(current);
    current.clear();
  }

  std::string previous;  // the line before `last`
  std::string last;      // the last line that ended with a newline
  std::string current;   // what came after it
};

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

[[noreturn]] void failCheck(const char* what, const TailSink& sink) {
  std::fprintf(
      stderr, "dialogue_fuzzer: %s\n  second last line: %s\n  last line: %s\n  after it: %s\n",
      what, sink.secondLastLine().c_str(), sink.lastLine().c_str(), sink.unfinished().c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int vertexCount = 5;  // what the dialogue's count read starts from
  {
    MemorySource probe(data, size);
    std::istream in(&probe);
    NumberScanner(in).readInt(vertexCount);
  }
  if (vertexCount > maxVertices) return -1;  // not worth keeping in the corpus

  MemorySource source(data, size);
  TailSink sink;
  std::istream in(&source);
  std::ostream out(&sink);
  Console console(in, out);
  runDialogue(console);

  if (console.readError() != 0) failCheck("the input was taken for unreadable", sink);
  if (!sink.unfinished().empty()) failCheck("output after the last line end", sink);
  if (!startsWith(sink.secondLastLine(), "Total weight = ")) {
    failCheck("the total weight is not the second last line", sink);
  }
  const std::string treeLink =
      ViewerLink::baseAddress() + "?u&w&graph=" + std::to_string(vertexCount) + ",";
  if (!startsWith(sink.lastLine(), treeLink)) failCheck("the tree link is not the last line", sink);
  return 0;
}
