#include "app/dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/write_error.h"
#include "tests/support/console_capture.h"
#include "tests/support/viewer_base.h"

namespace {

// The dialogue reads up to the weight of the ending triple and no further:
// whatever follows stays in the input for whoever reads it next.
TEST(Dialogue, ReadsNothingAfterTheEndingTriple) {
  const std::string base = useTestViewerBase();
  const struct {
    const char* input;
    const char* left;
    const char* treeLink;  // after the base address
  } rows[] = {
      {"2 0 1 5 -1 -1 -1 3 4 5\n", " 3 4 5\n", "?u&w&graph=2,0,1,5\n"},
      {"2\n0 1 5\n-1 7 0\nrest\n", "\nrest\n", "?u&w&graph=2,0,1,5\n"},
      {"1 -1 -1 -1", "", "?u&w&graph=1,\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    ConsoleCapture io(row.input);
    runDialogue(io.console());
    EXPECT_EQ(io.unreadInput(), row.left);
    const std::string output = io.takeOutput();
    const std::string end = base + row.treeLink;
    ASSERT_GE(output.size(), end.size());
    EXPECT_EQ(output.substr(output.size() - end.size()), end);
    EXPECT_EQ(io.console().readError(), 0);
  }
}

// Output that fails ends the dialogue with the error at once: the triple
// being read is the last input taken.
TEST(Dialogue, AFailedWriteEndsItBeforeTheNextRead) {
  // Takes the transcript up to the first edge prompt (395 characters), then
  // fails like a full disk: the adjacency echo of the first edge is the
  // first write it refuses.
  class FillingBuffer : public std::streambuf {
   protected:
    std::streamsize xsputn(const char* /*s*/, std::streamsize n) override {
      if (written >= 300) {
        errno = ENOSPC;
        return 0;
      }
      written += n;
      return n;
    }
    int_type overflow(int_type c) override {
      const char ch = traits_type::to_char_type(c);
      return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

   private:
    std::streamsize written = 0;
  };
  FillingBuffer sink;
  std::ostream out(&sink);
  std::istringstream in("3\n0 1 5\n1 2 6\n-1 -1 -1\n");
  Console console(in, out);
  int errorNumber = 0;
  try {
    runDialogue(console);
  } catch (const WriteError& failure) {
    errorNumber = failure.errorNumber;
  }
  EXPECT_EQ(errorNumber, ENOSPC);
  std::string rest;
  std::getline(in, rest, '\0');
  EXPECT_EQ(rest, "\n1 2 6\n-1 -1 -1\n") << "only the first triple was taken";
}

}  // namespace
