/*
 * Formats the record's text once, in the constructor, so that later printing only copies stored
 * characters.
 */
#include "graph/edge.h"

#include "graph/text_format.h"

Edge::Edge(int _a, int _b, double _weight) : a(_a), b(_b), weight(_weight) {
  char* out = textForm;
  char* const end = textForm + kTextCapacity;
  *out++ = '(';
  out = text::formatInt(out, end, a);
  *out++ = ',';
  out = text::formatInt(out, end, b);
  *out++ = ':';
  // A weight of 1234567 becomes 1.23457e+06 here, while the field keeps every digit.
  out = text::formatReal(out, end, weight);
  *out++ = ')';
  textLength = static_cast<unsigned char>(out - textForm);
}

void Edge::printMe(LineOutput out) const { out.piece(std::string_view(textForm, textLength)); }
