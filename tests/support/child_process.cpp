/*
 * Runs a program over three pipes and collects what it writes. The constructor forks and keeps the
 * parent's end of each pipe; send and closeInput work on the input side, while the waits for
 * output go through readSome, which appends to the two texts. Reading both outputs together keeps
 * the child from blocking on a full error pipe while standard output is awaited. A child that
 * reads to the end of its input needs closeInput before finish.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, unsigned long long addressSpaceLimit) {
  // A child that exits early must not kill the test with SIGPIPE on a send.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2], errFromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0 || pipe(errFromChild) != 0) fail("pipe");
  pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    dup2(errFromChild[1], STDERR_FILENO);
    // The duplicates are enough. A write end of its own input pipe left open here would keep the
    // child from ever seeing end of input.
    for (int fd :
         {toChild[0], toChild[1], fromChild[0], fromChild[1], errFromChild[0], errFromChild[1]})
      close(fd);
    if (addressSpaceLimit != 0) {
      const rlimit limit{addressSpaceLimit, addressSpaceLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers inherited
    // from the parent.
    _exit(127);
  }
  // While the parent held these write ends, its reads would never reach end of file.
  close(toChild[0]);
  close(fromChild[1]);
  close(errFromChild[1]);
  inFd = toChild[1];
  outFd = fromChild[0];
  errFd = errFromChild[0];
}

ChildProcess::~ChildProcess() {
  closeFd(inFd);
  closeFd(outFd);
  closeFd(errFd);
  if (!reaped) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

void ChildProcess::send(const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = write(inFd, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write to the child");
    sent += static_cast<std::size_t>(n);
  }
}

void ChildProcess::closeInput() { closeFd(inFd); }

bool ChildProcess::readSome(std::chrono::milliseconds timeout) {
  pollfd fds[2];
  nfds_t count = 0;
  for (int fd : {outFd, errFd})
    if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
  if (count == 0) return false;
  const int ready = poll(fds, count, static_cast<int>(timeout.count()));
  if (ready < 0 && errno != EINTR) fail("poll");
  // An interrupted poll gives -1 and skips this loop; the caller then retries with the time left.
  for (nfds_t i = 0; i < count && ready > 0; ++i) {
    if (fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    // References to the members, so that closing the descriptor also marks that stream as ended.
    int& fd = fds[i].fd == outFd ? outFd : errFd;
    std::string& text = fds[i].fd == outFd ? out : err;
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      closeFd(fd);
    }
  }
  return outFd >= 0 || errFd >= 0;
}

bool ChildProcess::waitForOutputEndingWith(const std::string& suffix,
                                           std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  auto endsWithSuffix = [&] {
    return out.size() >= suffix.size() &&
           out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  while (!endsWithSuffix()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !readSome(left)) return endsWithSuffix();
  }
  return true;
}

void ChildProcess::readFor(std::chrono::milliseconds period) {
  const auto deadline = Clock::now() + period;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !readSome(left)) return;
  }
}

int ChildProcess::finish(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return -1;
    if (!readSome(left)) break;
  }
  int status = 0;
  for (;;) {
    // Closed outputs do not prove that the child has exited, so its status is polled until the
    // same deadline.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) fail("waitpid");
    if (Clock::now() >= deadline) return -1;
    usleep(10000);
  }
  // Keeps the destructor from signalling a process ID that the system may have reused.
  reaped = true;
  // An exit code passes through unchanged; death by SIGKILL, signal 9, gives 137.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}
