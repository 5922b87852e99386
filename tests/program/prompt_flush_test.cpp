// The program run between pipes, fed one line at a time: every prompt and
// retry message must have arrived before the program waits for the next line.
// A program that flushed only at line ends would leave the prompt in its
// buffer, and the deadline below would pass.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/child_process.h"

namespace {

using std::chrono::milliseconds;

const milliseconds kDeadline{10000};
const std::string kEdgePrompt =
    "\nEnter 2 vertex IDs (an edge pair), each between 0 and 2 and a WEIGHT (separated by a "
    "space, then return): ";

TEST(Pipes, EachPromptArrivesBeforeTheNextLineIsSent) {
  ChildProcess program(KRUSKAL_PROGRAM);
  const struct {
    std::string awaited;  // what the output must end with before `line` is sent
    std::string line;
  } steps[] = {
      {" How many nodes do you want in your graph(ex: 10)? ", "3\n"},
      {kEdgePrompt, "0 1 5\n"},
      {"2->\n" + kEdgePrompt, "x 1 2\n"},
      {kEdgePrompt + "That's not an integer - please try again: ", "0 2\n"},
      // Two IDs taken, the weight still to come: nothing more to show.
      {"That's not an integer - please try again: ", "1e400\n"},
      {"That's not a float - please try again: ", "7\n"},
      {"2->(0,2:7)\n" + kEdgePrompt, "-1 -1\n"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(program.waitForOutputEndingWith(step.awaited, kDeadline))
        << "waiting for \"" << step.awaited << "\" before sending \"" << step.line
        << "\"; output so far:\n"
        << program.output();
    program.send(step.line);
  }
  // The ending IDs are in, but the pass still reads its weight.
  program.readFor(milliseconds(300));
  EXPECT_TRUE(program.output().find("main():") == std::string::npos) << program.output();
  program.send("0\n");
  ASSERT_TRUE(program.waitForOutputEndingWith(
      "Total weight = 12\n" KRUSKAL_EXPECTED_BASE "?u&w&graph=3,0,1,5,0,2,7\n", kDeadline))
      << program.output();
  program.closeInput();
  EXPECT_EQ(program.finish(kDeadline), 0);
  EXPECT_EQ(program.errors(), "");
}

}  // namespace
