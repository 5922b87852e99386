#include "graph/edge.h"

#include "graph/text_format.h"

void Edge::appendText(std::string& out) const {
  out += '(';
  text::appendInt(out, a);
  out += ',';
  text::appendInt(out, b);
  out += ':';
  text::appendReal(out, weight);
  out += ')';
}

void Edge::printMe() const {
  std::string form;
  appendText(form);
  text::write(form);
}
