// The input may end anywhere: at any prompt, inside a triple, inside a token,
// right after a bad token. The program is run on every cut of one input. Each
// cut gives the whole report, status 0, nothing on standard error and never a
// loop (the deadline), and the edge list holds exactly the triples that the
// cut completes, as a reader built on the stream's own extractors finds them.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <sstream>
#include <string>

#include "tests/support/child_process.h"

namespace {

const std::chrono::milliseconds kDeadline{10000};
const std::string kInput = "3\n0 1 2.5\n1 x 2\n1 2 1e1 2 0 -4\n0 1e 3\n2 1 .5\n5 1 1\n+1 -1 7\n";

// The edge list, heading and closing empty line included, that the dialogue
// prints for `input`: the count read once, then triples read with the retry
// rule (a failed read throws away the rest of its line) until a negative id
// or the end of the input, which leaves an incomplete triple out; newest
// first.
std::string expectedEdgeList(const std::string& input) {
  std::istringstream in(input);
  const auto ended = [&] { return in.fail() && (in.eof() || in.bad()); };
  const auto read = [&](auto& value) {
    in >> value;
    while (in.fail() && !ended()) {
      in.clear();
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      in >> value;
    }
  };
  int count = 5;
  in >> count;
  std::string edges;
  while (true) {
    int x = 0;
    int y = 0;
    double w = 0;
    read(x);
    read(y);
    read(w);
    if (ended() || x < 0 || y < 0) break;
    std::ostringstream edge;
    edge << '(' << x << ',' << y << ':' << w << ")\n";
    edges.insert(0, edge.str());
  }
  return "printAllEdges():\n" + edges + "\n";
}

// The edge list as the program printed it: from its heading to the empty
// line after it.
std::string printedEdgeList(const std::string& output) {
  const std::size_t start = output.find("printAllEdges():\n");
  if (start == std::string::npos) return "<no edge list>";
  const std::size_t end = output.find("\n\n", start);
  if (end == std::string::npos) return "<unended edge list>";
  return output.substr(start, end + 2 - start);
}

// True when `output` ends with the tree report: the total weight line, then
// the tree link as the last line, newline included.
bool endsWithReport(const std::string& output) {
  if (output.empty() || output.back() != '\n') return false;
  const std::size_t linkStart = output.rfind('\n', output.size() - 2);
  if (linkStart == std::string::npos) return false;
  const std::size_t totalStart = output.rfind('\n', linkStart - 1);
  const std::size_t from = totalStart == std::string::npos ? 0 : totalStart + 1;
  return output.compare(from, 15, "Total weight = ") == 0 &&
         output.find("?u&w&graph=", linkStart) != std::string::npos;
}

TEST(EndOfInput, EveryCutGivesTheReportOfTheTriplesBeforeIt) {
  for (std::size_t n = 0; n <= kInput.size(); ++n) {
    const std::string cut = kInput.substr(0, n);
    SCOPED_TRACE(testing::Message() << "input cut after " << n << " bytes: \"" << cut << "\"");
    ChildProcess program(KRUSKAL_PROGRAM);
    program.send(cut);
    program.closeInput();
    EXPECT_EQ(program.finish(kDeadline), 0);
    EXPECT_EQ(program.errors(), "");
    EXPECT_TRUE(endsWithReport(program.output())) << program.output();
    EXPECT_EQ(printedEdgeList(program.output()), expectedEdgeList(cut));
  }
}

}  // namespace
