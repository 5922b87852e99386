#include "graph/viewer_link.h"

#include "graph/edge.h"
#include "graph/text_format.h"

#ifndef VIEWER_BASE_URL
#error "VIEWER_BASE_URL must name the viewer page, e.g. https://host/index.html"
#endif

ViewerLink::ViewerLink(bool isDirected, int vertexCount) {
  line = VIEWER_BASE_URL "?";
  line += isDirected ? 'd' : 'u';
  line += "&w&graph=";
  text::appendInt(line, vertexCount);
  line += ',';
}

void ViewerLink::addEdge(const Edge& e) {
  if (hasEdge) line += ',';
  hasEdge = true;
  text::appendInt(line, e.a);
  line += ',';
  text::appendInt(line, e.b);
  line += ',';
  text::appendReal(line, e.weight);
}

void ViewerLink::print() { text::writeLine(line); }
