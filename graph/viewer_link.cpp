/*
 * Builds the link in one string: the constructor writes its head, addEdge appends triples, print
 * hands it over whole.
 */
#include "graph/viewer_link.h"

#include <utility>

#include "graph/edge.h"
#include "graph/text_format.h"

std::string& ViewerLink::base() {
  static std::string address;
  return address;
}

const std::string& ViewerLink::baseAddress() { return base(); }

void ViewerLink::setBaseAddress(std::string address) { base() = std::move(address); }

ViewerLink::ViewerLink(bool isDirected, int vertexCount) {
  // Copied here, so a later setBaseAddress leaves this link unchanged.
  line = base();
  line += '?';
  line += isDirected ? 'd' : 'u';
  line += "&w&graph=";
  text::appendInt(line, vertexCount);
  line += ',';
}

void ViewerLink::addEdge(const Edge& e) {
  // The constructor already wrote the comma before the first triple.
  if (hasEdge) line += ',';
  hasEdge = true;
  text::appendInt(line, e.a);
  line += ',';
  text::appendInt(line, e.b);
  line += ',';
  text::appendReal(line, e.weight);
}

void ViewerLink::print(LineOutput out) const { out.line(line); }
