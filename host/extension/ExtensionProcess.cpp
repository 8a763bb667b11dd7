/*
 * Starts an extension as a child process in a group of its own and trades one-line requests and
 * replies with it over a socket pair, gathering its standard output and error through two pipes.
 * An exchange sends the request and waits for a line feed, draining both pipes meanwhile so that
 * the extension cannot stall on a full one. When that fails, the group is killed, the child reaped
 * and a HostError thrown. exit_ is set once the child is reaped; from then on its pid may belong
 * to another process and must not be signalled.
 */
#include "host/extension/ExtensionProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/extension/ExtensionGroups.h"
#include "host/support/HostError.h"
#include "platform/widgetkit_core/ExtensionEnvironment.h"
#include "terminal/Excerpt.h"
#include "terminal/TerminalText.h"

extern char** environ;

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// The descriptor the extension finds its connection on (named to it by the environment).
constexpr int kChildConnection = 3;
// Our own ends are moved above the descriptors the child is given, so that handing them over
// can never collide with one of them.
constexpr int kFirstPrivateDescriptor = 10;
constexpr std::size_t kLongestQuotedLine = 300;

FileDescriptor movedAbove(FileDescriptor fd) {
  // Takes the lowest free number from 10 up. Were the child's output on 3, say, the dup2 that puts
  // the connection on 3 would overwrite it before it was copied to standard output.
  FileDescriptor moved(::fcntl(fd.get(), F_DUPFD_CLOEXEC, kFirstPrivateDescriptor));
  if (!moved.valid())
    throw HostError(std::string("cannot open a connection: ") + std::strerror(errno));
  return moved;
}

void setNonBlocking(const FileDescriptor& fd) {
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
}

int remainingMilliseconds(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Rounded up, so that poll does not wake just short of the deadline and spin: 4.7 ms left gives
  // 5. Well past the deadline, 0 makes poll look without waiting.
  return left.count() < 0 ? 0 : int(left.count()) + 1;
}

std::vector<std::string> childEnvironment(const ExtensionLaunch& launch) {
  namespace variable = widgetkit::extensionEnvironment;
  std::vector<std::string> environment;
  auto set = [&](std::string_view name, const std::string& value) {
    environment.push_back(std::string(name) + "=" + value);
  };
  // The host's own values of these variables are left out, so one that the launch does not set is
  // absent in the child and not inherited.
  for (char** entry = environ; *entry; ++entry)
    if (!variable::setsVariable(*entry)) environment.emplace_back(*entry);
  set(variable::kConnection, std::to_string(kChildConnection));
  set(variable::kOperatingSystem, launch.os.text());
  if (launch.groupsDirectory) set(variable::kGroupsDirectory, launch.groupsDirectory->string());
  if (launch.seed) set(variable::kRandomSeed, std::to_string(*launch.seed));
  if (launch.readOnly) set(variable::kReadOnlySuite, "1");
  if (launch.locale) set(variable::kLocale, *launch.locale);
  return environment;
}

// The result points into texts, which must outlive it and stay unchanged; the closing null ends
// the list for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

std::string describe(int waitStatus) {
  if (WIFSIGNALED(waitStatus))
    return std::string("was killed by signal ") + std::to_string(WTERMSIG(waitStatus)) + " (" +
           ::strsignal(WTERMSIG(waitStatus)) + ")";
  return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
}

std::string seconds(std::chrono::milliseconds limit) {
  // Tenths are cut, not rounded: 2500 ms gives "2.5 s", 3000 gives "3 s" and 1250 gives "1.2 s".
  auto whole = limit.count() / 1000;
  auto tenths = limit.count() % 1000 / 100;
  return std::to_string(whole) + (tenths ? "." + std::to_string(tenths) : "") + " s";
}

}  // namespace

ExtensionProcess::ExtensionProcess(const ExtensionLaunch& launch) : timeLimit_(launch.timeLimit) {
  const std::string path = launch.executable.string();
  if (::access(path.c_str(), X_OK) != 0)
    throw HostError("no extension executable at " +
                    terminal::excerpt(path, terminal::kPathExcerptLength) + ": " +
                    std::strerror(errno));

  // Close-on-exec from the outset, as another thread may be starting an extension at this moment:
  // a copy leaked into that one would keep this connection open after its own side had closed.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    throw HostError(std::string("cannot open a connection: ") + std::strerror(errno));
  FileDescriptor ourConnection(pair[0]);
  FileDescriptor childConnection(pair[1]);
  connection_ = movedAbove(std::move(ourConnection));
  childConnection = movedAbove(std::move(childConnection));
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw HostError(std::string("cannot open a pipe: ") + std::strerror(errno));
  FileDescriptor ourOutput(pipeEnds[0]);
  FileDescriptor childOutput(pipeEnds[1]);
  output_ = movedAbove(std::move(ourOutput));
  childOutput = movedAbove(std::move(childOutput));
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw HostError(std::string("cannot open a pipe: ") + std::strerror(errno));
  FileDescriptor ourErrors(pipeEnds[0]);
  FileDescriptor childErrors(pipeEnds[1]);
  errors_ = movedAbove(std::move(ourErrors));
  childErrors = movedAbove(std::move(childErrors));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childConnection.get(), kChildConnection);
  posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childErrors.get(), STDERR_FILENO);
  std::vector<std::string> environment = childEnvironment(launch);
  std::vector<char*> envp = pointers(environment);
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  int spawned = extensionGroups::spawn(pid_, path.c_str(), &actions, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    throw HostError("cannot start the extension " +
                    terminal::excerpt(path, terminal::kPathExcerptLength) + ": " +
                    std::strerror(spawned));
  }
  // Readable once the extension has ended, so reap can wait for it in poll. Where the kernel has
  // no pidfd_open this is invalid, and reap looks at intervals instead.
  pidfd_ = FileDescriptor(int(::syscall(SYS_pidfd_open, pid_, 0)));
  // Only the host's ends change: each end has its own status flags, so the extension still reads
  // and writes blocking. The read loops here run until EAGAIN and would hang on a blocking
  // descriptor.
  setNonBlocking(connection_);
  setNonBlocking(output_);
  setNonBlocking(errors_);
}

ExtensionProcess::~ExtensionProcess() {
  connection_.reset();
  output_.reset();
  if (!exit_ && pid_ > 0) {
    endGroup();
    ::waitpid(pid_, nullptr, 0);
  }
  readErrors();
  forwardErrorLines(true);
}

Exchange ExtensionProcess::exchange(std::string_view request) {
  if (exit_ || !connection_.valid()) throw HostError("the extension has already ended");
  // One deadline covers sending and waiting, so a slow send leaves less time for the answer.
  const auto deadline = Clock::now() + timeLimit_;
  std::string line(request);
  line += '\n';
  send(line, deadline);
  switch (awaitReply(deadline)) {
    case Readiness::reply:
      break;
    case Readiness::closed: {
      // whyItEnded has to come before lastWords: it waits for the end, after which all that was
      // printed can be read.
      std::string reason = "the extension closed the connection without answering: " + whyItEnded();
      fail(reason + lastWords());
    }
    case Readiness::timedOut:
      fail("the extension did not answer within " + seconds(timeLimit_));
  }
  std::string reply = takeReply();
  // The extension printed before it answered, so what it printed is in the pipe by now.
  readOutput();
  readErrors();
  return {std::move(reply), takeOutputLines()};
}

ExtensionExit ExtensionProcess::finish() {
  if (exit_) return *exit_;
  // The extension sees the end of its connection; if it has not ended by the time limit, reap
  // kills it. A second call returns the first result.
  connection_.reset();
  ExtensionExit result = reap(Clock::now() + timeLimit_);
  return result;
}

void ExtensionProcess::send(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer an EPIPE error here instead of a SIGPIPE that would end the
    // host. A short send is normal: with 6 of 10 bytes taken, the last 4 go round again.
    ssize_t sent = ::send(connection_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(std::size_t(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      fail("the extension does not take requests: " + whyItEnded());
    pollfd writable{connection_.get(), POLLOUT, 0};
    if (::poll(&writable, 1, remainingMilliseconds(deadline)) == 0)
      fail("the extension did not take the request within " + seconds(timeLimit_));
  }
}

ExtensionProcess::Readiness ExtensionProcess::awaitReply(Clock::time_point deadline) {
  for (;;) {
    // Only what came since the last look is searched, so a long answer costs its length once.
    if (replyBuffer_.find('\n', replyScanned_) != std::string::npos) return Readiness::reply;
    replyScanned_ = replyBuffer_.size();
    // A closed pipe is left out of the poll: a negative descriptor is skipped.
    pollfd fds[3] = {{connection_.get(), POLLIN, 0},
                     {output_.valid() ? output_.get() : -1, POLLIN, 0},
                     {errors_.valid() ? errors_.get() : -1, POLLIN, 0}};
    int ready = ::poll(fds, 3, remainingMilliseconds(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Readiness::timedOut;
    if (fds[1].revents) readOutput();
    if (fds[2].revents) readErrors();
    if (fds[0].revents && !readConnection()) return Readiness::closed;
  }
}

// Takes what the connection holds; false once the extension has closed it.
bool ExtensionProcess::readConnection() {
  char chunk[64 * 1024];
  for (;;) {
    ssize_t count = ::read(connection_.get(), chunk, sizeof chunk);
    if (count > 0) {
      replyBuffer_.append(chunk, std::size_t(count));
      if (replyBuffer_.size() > kMaximumReplySize)
        fail("the extension's answer is longer than " +
             std::to_string(kMaximumReplySize / (1024 * 1024)) + " MiB");
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

void ExtensionProcess::readOutput() {
  char chunk[16 * 1024];
  while (output_.valid()) {
    ssize_t count = ::read(output_.get(), chunk, sizeof chunk);
    if (count > 0) {
      // min keeps the unsigned subtraction from wrapping below zero. With room for 100 bytes and
      // 300 read, 100 are kept and the rest only noted as dropped; reading goes on at room 0.
      std::size_t room =
          kMaximumCapturedOutput - std::min(kMaximumCapturedOutput, outputBuffer_.size());
      outputBuffer_.append(chunk, std::min(room, std::size_t(count)));
      if (std::size_t(count) > room) outputTruncated_ = true;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    output_.reset();
  }
}

void ExtensionProcess::readErrors() {
  char chunk[16 * 1024];
  while (errors_.valid()) {
    ssize_t count = ::read(errors_.get(), chunk, sizeof chunk);
    if (count > 0) {
      // Past the cap the pipe is still drained, so that the extension is never stopped by it.
      const std::size_t room =
          kMaximumForwardedErrors - std::min(kMaximumForwardedErrors, errorBytesTaken_);
      const std::size_t taken = std::min(room, std::size_t(count));
      errorBuffer_.append(chunk, taken);
      // Counted over the process's whole life, as forwarding keeps emptying errorBuffer_; the cap
      // on standard output starts afresh with each take.
      errorBytesTaken_ += taken;
      if (taken < std::size_t(count)) errorsCut_ = true;
      forwardErrorLines(false);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    errors_.reset();
  }
}

// Passes the extension's whole lines (with `all`, the rest too) to the host's standard error.
void ExtensionProcess::forwardErrorLines(bool all) {
  const std::size_t lastLineFeed = errorBuffer_.rfind('\n');
  // With "a", a line feed and "bc" held, this is 2, and "bc" waits for its own line feed; with
  // `all` it is 4.
  const std::size_t end = all                                 ? errorBuffer_.size()
                          : lastLineFeed == std::string::npos ? 0
                                                              : lastLineFeed + 1;
  if (end > 0) {
    std::string text = terminal::terminalLines(std::string_view(errorBuffer_).substr(0, end));
    if (!text.ends_with('\n')) text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    errorBuffer_.erase(0, end);
  }
  // Said once, and held back while part of a line is waiting, so that the notice does not come
  // before the text it follows.
  if (errorsCut_ && !cutReported_ && (all || errorBuffer_.empty())) {
    std::fprintf(stderr, "widgethost: the extension's standard error was cut after %zu KiB\n",
                 kMaximumForwardedErrors / 1024);
    cutReported_ = true;
  }
  std::fflush(stderr);
}

std::vector<std::string> ExtensionProcess::takeOutputLines() {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < outputBuffer_.size()) {
    std::size_t end = outputBuffer_.find('\n', start);
    // Text after the last line feed is a line too, while a closing line feed adds no empty one.
    if (end == std::string::npos) end = outputBuffer_.size();
    lines.emplace_back(outputBuffer_.substr(start, end - start));
    start = end + 1;
  }
  if (outputTruncated_) lines.emplace_back("[further output dropped]");
  outputBuffer_.clear();
  outputTruncated_ = false;
  return lines;
}

std::string ExtensionProcess::takeReply() {
  // awaitReply must have reported a line first, so the line feed is there. Bytes after it stay for
  // the next reply, and as they move to the front the search starts over at 0.
  std::size_t end = replyBuffer_.find('\n');
  std::string reply = replyBuffer_.substr(0, end);
  replyBuffer_.erase(0, end + 1);
  replyScanned_ = 0;
  return reply;
}

ExtensionExit ExtensionProcess::reap(Clock::time_point deadline) {
  if (exit_) return *exit_;
  if (pidfd_.valid()) {
    for (;;) {
      // Standard error is drained during the wait, since an extension blocked on a full pipe would
      // not get to its end.
      pollfd fds[2] = {{pidfd_.get(), POLLIN, 0},
                       {errors_.valid() ? errors_.get() : -1, POLLIN, 0}};
      const int ready = ::poll(fds, 2, remainingMilliseconds(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (fds[1].revents) readErrors();
      if (fds[0].revents) break;
      if (ready == 0) {
        ::kill(pid_, SIGKILL);
        break;
      }
    }
  } else {
    siginfo_t info{};
    auto running = [&] {
      // waitid with WNOHANG succeeds even if the child still runs, so a zero si_pid is what shows
      // it. WNOWAIT leaves the child unreaped, which keeps its pid taken until the group is
      // killed.
      info.si_pid = 0;
      ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
      return info.si_pid == 0;
    };
    while (running() && Clock::now() < deadline) {
      readErrors();
      ::usleep(1000);
    }
    if (running()) ::kill(pid_, SIGKILL);
  }
  // The extension has ended but is not reaped yet, so its process group cannot be another's.
  endGroup();
  readErrors();
  int status = 0;
  rusage usage{};
  while (::wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  exit_ = ExtensionExit{status, usage.ru_maxrss};
  return *exit_;
}

// An extension that ends on its own says why on its standard output, as one that calls an
// operation its OS lacks does; its last line goes with the host's report.
std::string ExtensionProcess::lastWords() {
  // Takes the output out of the buffer; trailing empty lines are passed over, so that the last
  // line with text is quoted. An empty result adds nothing to the caller's message.
  readOutput();
  std::vector<std::string> lines = takeOutputLines();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return "";
  std::string line = lines.back().substr(0, kLongestQuotedLine);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
  return ", after printing: " + line;
}

std::string ExtensionProcess::whyItEnded() {
  // An extension that closed its end may still be running; it gets a moment, then is stopped.
  ExtensionExit ended = reap(Clock::now() + std::chrono::milliseconds(500));
  return "it " + describe(ended.waitStatus);
}

void ExtensionProcess::fail(const std::string& reason) {
  // whyItEnded may have reaped the child while the reason was built; then there is nothing left to
  // stop. The deadline is now, as a killed group needs no grace.
  if (!exit_) {
    endGroup();
    reap(Clock::now());
  }
  throw HostError(reason);
}

// Whatever the extension started stays in its group unless it left it on purpose.
void ExtensionProcess::endGroup() {
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  // Unlisted while the child is unreaped: once its number can be reused, a signal to the host
  // would have the handler kill a stranger's group.
  extensionGroups::remove(pid_);
}

}  // namespace host
