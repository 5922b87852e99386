#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// The built program run as a child process with its standard input, output
// and error on pipes, for tests that talk to it as a user or a script would.
// Every wait has a deadline, so a program that stops answering fails the test
// instead of hanging it. The child is killed and reaped on destruction if it
// is still running.
class ChildProcess {
 public:
  // `addressSpaceLimit`, when not zero, caps the child's address space in
  // bytes (RLIMIT_AS), so that a large allocation fails.
  explicit ChildProcess(const std::string& program, unsigned long long addressSpaceLimit = 0);
  ~ChildProcess();

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(const std::string& text);
  void closeInput();

  // Reads until standard output ends with `suffix`; false if it does not
  // within `timeout`.
  bool waitForOutputEndingWith(const std::string& suffix, std::chrono::milliseconds timeout);
  // Reads whatever arrives during `period`.
  void readFor(std::chrono::milliseconds period);
  // Reads both outputs to their end and returns the exit status (128 plus the
  // signal number after a signal), or -1 when the child has not finished
  // within `timeout`.
  int finish(std::chrono::milliseconds timeout);

  const std::string& output() const { return out; }
  const std::string& errors() const { return err; }

 private:
  // Waits up to `timeout` for data on the open output pipes and appends it.
  // False once both pipes are at their end.
  bool readSome(std::chrono::milliseconds timeout);

  pid_t pid = -1;
  int inFd = -1;   // the child's standard input; -1 once closed
  int outFd = -1;  // the child's standard output; -1 at its end
  int errFd = -1;  // the child's standard error; -1 at its end
  std::string out;
  std::string err;
  bool reaped = false;
};
