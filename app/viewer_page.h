#pragma once

#include <string>
#include <string_view>

// Where the program's links point: a hosted page when the build names one,
// otherwise the page that ships with the program, found beside the running
// executable (<bindir>/../share/kruskal/viewer/index.html, in the build tree
// as in any install) and written as a file:// URL.
std::string viewerPageAddress();

// `path`, an absolute file name, as a file:// URL: every byte but the
// unreserved characters and "/" is percent-encoded, so that a space, "#",
// "%" or "?" in a folder name cannot end or change the address.
std::string fileUrl(std::string_view path);
