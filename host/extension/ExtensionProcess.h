#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/support/FileDescriptor.h"
#include "platform/foundation/ProcessInfo.h"

namespace host {

struct ExtensionLaunch {
  std::filesystem::path executable;
  foundation::OperatingSystemVersion os{18, 0, 0};
  // Passed on as the extension's APP_GROUPS_DIR; without it the extension resolves the groups
  // folder from the environment it inherits, as the host would.
  std::optional<std::filesystem::path> groupsDirectory;
  // How long one request, and the extension's exit at the end, may take.
  std::chrono::milliseconds timeLimit{10'000};
  // The extension's random source restarts at this seed for every request; none leaves it the
  // system's own.
  std::optional<std::uint64_t> seed;
  // The extension sees the suite as it is and nothing it writes is kept.
  bool readOnly = false;
  // The user's locale as a BCP 47 tag; without it the extension runs in English.
  std::optional<std::string> locale;
};

// One reply of the extension and what it printed on its standard output while answering.
struct Exchange {
  std::string reply;
  std::vector<std::string> standardOutput;
};

struct ExtensionExit {
  int waitStatus = 0;
  long peakResidentKilobytes = 0;
};

// The extension as a child process, driven over the connection of platform/widgetkit/HostLoop.h.
// Every wait is bounded by the time limit, every reply by its size; an extension that breaks
// either is killed, reaped and reported as a HostError, never left to hang the host. The
// extension runs in a process group of its own, which ends with it: nothing it started
// outlives the host's use of it. Its standard error reaches the host's, escaped for the
// terminal, up to kMaximumForwardedErrors bytes; past them the host says it cut the rest.
class ExtensionProcess {
 public:
  static constexpr std::size_t kMaximumReplySize = 32 * 1024 * 1024;
  static constexpr std::size_t kMaximumCapturedOutput = 1024 * 1024;
  static constexpr std::size_t kMaximumForwardedErrors = 1024 * 1024;

  explicit ExtensionProcess(const ExtensionLaunch& launch);
  ~ExtensionProcess();
  ExtensionProcess(const ExtensionProcess&) = delete;
  ExtensionProcess& operator=(const ExtensionProcess&) = delete;

  // Sends one request (one line, no line feed) and waits for its reply.
  Exchange exchange(std::string_view request);

  // Closes the connection, which ends the extension, and reaps it.
  ExtensionExit finish();

  // The most memory the running extension has held resident so far, in KiB, from its own
  // account (VmHWM), or once it has ended, as its exit told; 0 when neither can be read.
  long peakResidentKilobytes() const;

 private:
  enum class Readiness { reply, closed, timedOut };

  void send(std::string_view bytes, std::chrono::steady_clock::time_point deadline);
  Readiness awaitReply(std::chrono::steady_clock::time_point deadline);
  bool readConnection();
  void readOutput();
  void readErrors();
  void forwardErrorLines(bool all);
  void endGroup();
  std::vector<std::string> takeOutputLines();
  std::string takeReply();
  ExtensionExit reap(std::chrono::steady_clock::time_point deadline);
  [[noreturn]] void fail(const std::string& reason);
  std::string whyItEnded();
  std::string lastWords();

  pid_t pid_ = -1;
  FileDescriptor pidfd_;
  FileDescriptor connection_;
  FileDescriptor output_;
  FileDescriptor errors_;
  std::chrono::milliseconds timeLimit_;
  std::string replyBuffer_;
  std::size_t replyScanned_ = 0;  // bytes of replyBuffer_ known to hold no line feed
  std::string outputBuffer_;
  bool outputTruncated_ = false;
  std::string errorBuffer_;  // the extension's standard error not yet passed on: a partial line
  std::size_t errorBytesTaken_ = 0;
  bool errorsCut_ = false;
  bool cutReported_ = false;
  std::optional<ExtensionExit> exit_;
};

}  // namespace host
