/*
 * Starts an extension process on one end of a socket pair and trades newline-ended requests and
 * replies with it over the other. The constructor builds the child's environment and spawns it;
 * each exchange then sends one line and blocks until a whole line is back. Bytes read past that
 * line stay in a buffer shared by successive exchanges.
 */
#include "bench/load/ExtensionConnection.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/widgetkit_core/ExtensionEnvironment.h"

extern char** environ;

namespace tovel::load {
namespace {

constexpr int kChildConnection = 3;

std::vector<std::string> environmentFor(const std::filesystem::path& groupsDirectory) {
  namespace variable = widgetkit::extensionEnvironment;
  std::vector<std::string> environment;
  // Entries that setsVariable picks out are dropped, so an inherited value can't compete with the
  // ones appended below.
  for (char** entry = environ; *entry; ++entry)
    if (!variable::setsVariable(*entry)) environment.emplace_back(*entry);
  environment.push_back(std::string(variable::kConnection) + "=" +
                        std::to_string(kChildConnection));
  environment.push_back(std::string(variable::kGroupsDirectory) + "=" + groupsDirectory.string());
  return environment;
}

}  // namespace

ExtensionConnection::ExtensionConnection(const std::filesystem::path& executable,
                                         const std::filesystem::path& groupsDirectory) {
  ::signal(SIGPIPE, SIG_IGN);
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    throw std::runtime_error("no socket pair for the extension");
  auto environment = environmentFor(groupsDirectory);
  std::vector<char*> envp;
  // These pointers lead into the strings of environment, which must therefore stay unchanged until
  // the spawn returns.
  for (auto& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string program = executable.string();
  char* argv[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both sockets are close-on-exec, so the child is left with this duplicate, at the number its
  // environment names.
  posix_spawn_file_actions_adddup2(&actions, pair[1], kChildConnection);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pair[1]);
  // The destructor does not run when a constructor throws, so the parent's end is closed here.
  if (spawned != 0) {
    ::close(pair[0]);
    throw std::runtime_error("cannot start " + program);
  }
  connection_ = pair[0];
}

// Closing first gives the child end of input; waitpid then blocks until it has exited.
ExtensionConnection::~ExtensionConnection() {
  ::close(connection_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string ExtensionConnection::exchange(std::string_view request) {
  std::string line(request);
  line += '\n';
  // A send may take only part of the line, so rest shrinks by what was accepted.
  for (std::string_view rest = line; !rest.empty();) {
    ssize_t sent = ::send(connection_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) throw std::runtime_error("the extension stopped reading");
    rest.remove_prefix(std::size_t(sent));
  }
  for (;;) {
    // With "a\nbc" buffered, this returns "a" and leaves "bc" for the next call.
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string reply = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return reply;
    }
    char chunk[64 * 1024];
    ssize_t count = ::read(connection_, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw std::runtime_error("the extension closed the connection");
    buffer_.append(chunk, std::size_t(count));
  }
}

long ExtensionConnection::residentKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  // Dropping the six characters of the label leaves blanks, the number and its unit; stol skips
  // the blanks and stops at the unit.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return -1;
}

}  // namespace tovel::load
