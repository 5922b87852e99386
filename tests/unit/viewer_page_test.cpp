#include "app/viewer_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ViewerPage, FileUrlEscapesWhatAPathMayHoldButAnAddressMayNot) {
  const struct {
    std::string path;
    std::string url;
  } rows[] = {
      {"/usr/share/kruskal/viewer/index.html", "file:///usr/share/kruskal/viewer/index.html"},
      {"/opt/my tools/index.html", "file:///opt/my%20tools/index.html"},
      // "#" would start the fragment and "?" the query; "%" would start an escape.
      {"/a#1/b?c/100%/index.html", "file:///a%231/b%3Fc/100%25/index.html"},
      {"/x&y=z;+/index.html", "file:///x%26y%3Dz%3B%2B/index.html"},
      {"/unreserved-._~/index.html", "file:///unreserved-._~/index.html"},
      {"/caf\xc3\xa9/index.html", "file:///caf%C3%A9/index.html"},  // UTF-8 bytes, one by one
  };
  for (const auto& row : rows) EXPECT_EQ(fileUrl(row.path), row.url) << row.path;
}

}  // namespace
