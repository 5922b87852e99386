// A vertex count too large for the memory the program may use: one line on
// standard error naming what could not be allocated, exit status 1, and the
// transcript so far intact on standard output. The address-space limit would
// break the sanitizers' own mappings, so this runs in the plain build only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/child_process.h"

namespace {

const std::chrono::milliseconds kDeadline{30000};
constexpr unsigned long long kLimit = 1ull << 30;  // far below what the counts below need

TEST(OutOfMemory, AdjacencyListsReportedOnStandardError) {
  ChildProcess program(KRUSKAL_PROGRAM, kLimit);
  program.send("2000000000\n-1 -1 -1\n");
  program.closeInput();
  EXPECT_EQ(program.finish(kDeadline), 1);
  EXPECT_EQ(program.errors(),
            "kruskal: out of memory allocating the adjacency lists (2000000000 entries)\n");
  const std::string note = "NOTE: All vertex IDs must be from zero to 1999999999 (inclusive)\n";
  const std::string& out = program.output();
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), note.size())), note) << out;
}

TEST(OutOfMemory, TreeBuilderArraysReportedOnStandardError) {
  // The graph's two per-vertex arrays (400 MB each) fit under the limit; the
  // tree builder's arrays do not.
  ChildProcess program(KRUSKAL_PROGRAM, kLimit);
  program.send("50000000\n-1 -1 -1\n");
  program.closeInput();
  EXPECT_EQ(program.finish(kDeadline), 1);
  const std::string& errors = program.errors();
  EXPECT_EQ(errors.rfind("kruskal: out of memory allocating ", 0), 0u) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_NE(program.output().find("?u&w&graph=50000000,\n"), std::string::npos)
      << "the edge list and its link come before the tree";
}

}  // namespace
