#pragma once

#include <string>

#include "graph/viewer_link.h"

// Points every link at a fixed test address and returns it, so that a test
// compares whole links without depending on where the program was built.
inline std::string useTestViewerBase() {
  const std::string base = "https://viewer.test/index.html";
  ViewerLink::setBaseAddress(base);
  return base;
}
