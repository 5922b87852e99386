/*
 * Picks the viewer's address in a fixed order: a non-empty VIEWER_BASE_URL is returned as it
 * stands; otherwise the page's path is worked out from the running executable, or taken from
 * VIEWER_INSTALLED_PAGE when that is unknown, and encoded by fileUrl().
 */
#include "app/viewer_page.h"

#include <filesystem>
#include <system_error>

#ifndef VIEWER_BASE_URL
#error "VIEWER_BASE_URL must name a hosted viewer page, or be empty"
#endif
#ifndef VIEWER_FROM_BINDIR
#error "VIEWER_FROM_BINDIR must give the page's path relative to the program's folder"
#endif
#ifndef VIEWER_INSTALLED_PAGE
#error "VIEWER_INSTALLED_PAGE must give the page's path under the configured prefix"
#endif

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// The running program's own file, symbolic links resolved; empty when the
// system does not tell.
std::filesystem::path ownExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.is_absolute()) return {};
  return self;
}

}  // namespace

std::string fileUrl(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c) || c == '/') {
      url += ch;
    } else {
      // A space, 0x20, becomes %20, high half first. The byte has to be unsigned here: a negative
      // char would index outside kHex.
      url += '%';
      url += kHex[c >> 4U];
      url += kHex[c & 0xFU];
    }
  }
  return url;
}

std::string viewerPageAddress() {
  if (!std::string_view(VIEWER_BASE_URL).empty()) return VIEWER_BASE_URL;
  const std::filesystem::path self = ownExecutable();
  if (self.empty()) return fileUrl(VIEWER_INSTALLED_PAGE);
  // Folds each ".." by text alone, without asking the file system: /opt/bin joined with ../share
  // gives /opt/share.
  return fileUrl((self.parent_path() / VIEWER_FROM_BINDIR).lexically_normal().string());
}
