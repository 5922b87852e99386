#include "app/console.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include "app/write_error.h"

namespace {

using Traits = std::char_traits<char>;

// The file buffer of libstdc++ hands a piece of this many characters or more
// straight to write() instead of copying it into its buffer.
constexpr std::size_t kDirectPiece = 1024;

}  // namespace

// The output goes straight to the stream's buffer: a line and its newline are
// put into it and flushed, so that the line leaves in one write. This is what
// ostream::write and ostream::flush do, without the two sentries they build
// per call (the console never ties its output or sets unitbuf on it). `errno`
// is cleared before each attempt, so after a failure it holds the reason.
void Console::line(std::string_view text) {
  errno = 0;
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr) failWrite();
  bool written = false;
  if (text.size() + 1 < kDirectPiece) {
    const auto count = static_cast<std::streamsize>(text.size());
    written = buffer->sputn(text.data(), count) == count &&
              !Traits::eq_int_type(buffer->sputc('\n'), Traits::eof());
  } else {
    // A long line is joined to its newline first, so that the buffer does
    // not write the two apart.
    pending.assign(text.data(), text.size());
    pending += '\n';
    const auto count = static_cast<std::streamsize>(pending.size());
    written = buffer->sputn(pending.data(), count) == count;
  }
  if (!written || buffer->pubsync() == -1) failWrite();
}

void Console::prompt(std::string_view text) {
  errno = 0;
  std::streambuf* buffer = out.rdbuf();
  const auto count = static_cast<std::streamsize>(text.size());
  if (buffer == nullptr || buffer->sputn(text.data(), count) != count) failWrite();
}

void Console::flush() {
  errno = 0;
  std::streambuf* buffer = out.rdbuf();
  if (buffer == nullptr || buffer->pubsync() == -1) failWrite();
}

// Output that could not be written leaves the transcript incomplete, and the
// user can no longer see what is being asked. The stream is marked bad, so
// that nothing still buffered is tried again, not even at exit.
void Console::failWrite() {
  const int error = errno;
  out.setstate(std::ios_base::badbit);
  throw WriteError(error);
}

void Console::scan(int& value) {
  flush();
  scanner.readInt(value);
}

void Console::scan(double& value) {
  flush();
  scanner.readDouble(value);
}

template <typename Number>
Number Console::readNumber(std::string_view retryMessage) {
  Number value{};
  scan(value);
  while (in.fail() && !in.eof() && !in.bad()) {
    in.clear();
    scanner.skipLine();
    // No line end: the message is flushed just before the next read waits.
    prompt(retryMessage);
    scan(value);
  }
  return value;
}

int Console::getIntegerInput() {
  return readNumber<int>("That's not an integer - please try again: ");
}

double Console::getDoubleInput() {
  return readNumber<double>("That's not a float - please try again: ");
}

void Console::readInteger(int& value) { scan(value); }
