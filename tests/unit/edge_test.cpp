/*
 * Holds an edge's text form and endpoint accessors to fixed values, running appendText and printMe
 * against one table so that both ways of writing an edge must agree character for character.
 */
#include "graph/edge.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_capture.h"

namespace {

std::string edgeText(const Edge& e) {
  std::string out;
  e.appendText(out);
  return out;
}

// Weights carry at most six significant digits, as a default stream prints them: 1234567 gives
// 1.23457e+06, and 0.00001 gives 1e-05.
TEST(EdgeText, FormTable) {
  const struct {
    int a;
    int b;
    double weight;
    const char* text;
  } rows[] = {
      {0, 1, 10, "(0,1:10)"},
      {2, 3, 8.5, "(2,3:8.5)"},
      {1, 0, -2, "(1,0:-2)"},
      {0, 1, -2.5, "(0,1:-2.5)"},
      {2, 2, 4, "(2,2:4)"},
      // Endpoints stay in the order typed, never sorted.
      {3, 1, 11, "(3,1:11)"},
      {0, 1, 1234567, "(0,1:1.23457e+06)"},
      {4, 0, 0.00001, "(4,0:1e-05)"},
      {0, 2, -0.0, "(0,2:-0)"},
      {2147483647, 5, 0.1, "(2147483647,5:0.1)"},
  };
  for (const auto& row : rows) {
    const Edge e(row.a, row.b, row.weight);
    EXPECT_EQ(edgeText(e), row.text);
    ConsoleCapture io;
    e.printMe(io.console());
    EXPECT_EQ(io.takeOutput(), row.text) << "printMe writes the form with no line end";
  }
}

TEST(EdgeText, EndpointsAndLinks) {
  const Edge e(3, 1, 11);
  EXPECT_EQ(e.either(), 3);
  EXPECT_EQ(e.other(3), 1);
  EXPECT_EQ(e.other(1), 3);
  EXPECT_EQ(e.getWeight(), 11);
  EXPECT_EQ(e.nextAll, nullptr);
  EXPECT_EQ(e.nextAdj, nullptr);
  // Both ends of a self-loop are 2, so other() must hand back the very ID it was given.
  const Edge loop(2, 2, 4);
  EXPECT_EQ(loop.other(loop.either()), 2);
}

}  // namespace
