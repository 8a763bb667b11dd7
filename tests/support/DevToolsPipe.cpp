/*
 * Drives a headless Chromium over a pair of pipes with the DevTools protocol. The constructor
 * starts the browser, open creates a page and keeps its session, and evaluate and waitFor then run
 * script there. All of them go through call, which sends one command and blocks until its reply
 * arrives, so commands never overlap. Failures surface as exceptions.
 */
#include "tests/support/DevToolsPipe.h"

#include <signal.h>
#include <simdjson.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/HeadlessChromium.h"

extern char** environ;

namespace tests {
namespace {

// Limits each wait for more bytes, not a whole call: every chunk that arrives starts the time
// anew.
constexpr int kReplyTimeoutMilliseconds = 30'000;

}  // namespace

std::string jsonQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

DevToolsPipe::DevToolsPipe(const std::string& chromium) {
  int commands[2];
  int replies[2];
  if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipes");
  // Away from 3 and 4, so that the dup2 onto them always clears close-on-exec.
  for (int* end : {&commands[0], &commands[1], &replies[0], &replies[1]}) {
    // Takes the lowest free descriptor from 10 up, which also keeps the first dup2 from
    // overwriting an end that the second still needs.
    int moved = ::fcntl(*end, F_DUPFD_CLOEXEC, 10);
    ::close(*end);
    *end = moved;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With --remote-debugging-pipe the browser reads commands from descriptor 3 and writes replies
  // to 4.
  posix_spawn_file_actions_adddup2(&actions, commands[0], 3);
  posix_spawn_file_actions_adddup2(&actions, replies[1], 4);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments = {chromium};
  std::ranges::copy(headlessChromiumFlags(profile_.path()), std::back_inserter(arguments));
  arguments.emplace_back("--remote-debugging-pipe");
  arguments.emplace_back("about:blank");
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  // The browser's ends are closed here in either case. Were replies[1] kept open, reading would
  // not report an end once the browser is gone.
  posix_spawn_file_actions_destroy(&actions);
  ::close(commands[0]);
  ::close(replies[1]);
  toBrowser_ = commands[1];
  fromBrowser_ = replies[0];
  if (spawned != 0) throw std::runtime_error("cannot start " + chromium);
}

DevToolsPipe::~DevToolsPipe() {
  ::close(toBrowser_);
  ::close(fromBrowser_);
  // kill with 0 or -1 would signal a whole group of processes, hence the guard. Waiting reaps the
  // browser before members such as profile_ are destroyed.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::string DevToolsPipe::call(const std::string& method, const std::string& params, bool onPage) {
  const int id = nextId_++;
  std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":" + jsonQuoted(method) +
                        ",\"params\":" + params;
  if (onPage && !sessionId_.empty()) message += ",\"sessionId\":" + jsonQuoted(sessionId_);
  message += "}";
  // A zero byte ends each message in both directions. Quoted text cannot contain one, as
  // jsonQuoted escapes it.
  message.push_back('\0');
  for (std::size_t sent = 0; sent < message.size();) {
    ssize_t written = ::write(toBrowser_, message.data() + sent, message.size() - sent);
    if (written <= 0) throw std::runtime_error("the browser went away");
    sent += std::size_t(written);
  }
  simdjson::dom::parser parser;
  for (;;) {
    std::size_t end = buffer_.find('\0');
    while (end == std::string::npos) {
      pollfd ready{fromBrowser_, POLLIN, 0};
      if (::poll(&ready, 1, kReplyTimeoutMilliseconds) != 1)
        throw std::runtime_error(method + ": the browser did not answer");
      char chunk[65536];
      ssize_t got = ::read(fromBrowser_, chunk, sizeof chunk);
      if (got <= 0) throw std::runtime_error("the browser went away");
      buffer_.append(chunk, std::size_t(got));
      end = buffer_.find('\0');
    }
    std::string reply = buffer_.substr(0, end);
    // One read may bring several messages or part of one; what follows the zero byte stays in
    // buffer_ for the next round or call.
    buffer_.erase(0, end + 1);
    simdjson::dom::element parsed = parser.parse(reply);
    int64_t replyId = 0;
    // Events carry no id and are dropped here, as is a reply to another command.
    if (parsed["id"].get(replyId) != simdjson::SUCCESS || replyId != id) continue;
    simdjson::dom::element error;
    if (parsed["error"].get(error) == simdjson::SUCCESS)
      throw std::runtime_error(method + ": " + simdjson::to_string(error));
    return simdjson::to_string(parsed["result"]);
  }
}

// The first two commands address the browser itself, so they go without a session. With flatten,
// later messages name the page by a sessionId beside their id.
void DevToolsPipe::open(const std::string& url) {
  simdjson::dom::parser parser;
  std::string created = call("Target.createTarget", R"({"url":"about:blank"})", false);
  std::string target(parser.parse(created)["targetId"].get_string().value());
  std::string attached = call("Target.attachToTarget",
                              "{\"targetId\":" + jsonQuoted(target) + ",\"flatten\":true}", false);
  sessionId_ = std::string(parser.parse(attached)["sessionId"].get_string().value());
  call("Page.navigate", "{\"url\":" + jsonQuoted(url) + "}");
}

std::string DevToolsPipe::evaluate(const std::string& expression) {
  simdjson::dom::parser parser;
  std::string result = call(
      "Runtime.evaluate", "{\"expression\":" + jsonQuoted(expression) + ",\"returnByValue\":true}");
  simdjson::dom::element value;
  // A result without a value, such as undefined, reads as "null". Others come back as JSON text,
  // so a string keeps its quotes.
  if (parser.parse(result)["result"]["value"].get(value) != simdjson::SUCCESS) return "null";
  return simdjson::to_string(value);
}

// Boolean() turns any truthy result into true. The deadline is checked only between evaluations,
// so a slow one can overrun it, and with zero seconds the expression is never tried.
bool DevToolsPipe::waitFor(const std::string& expression, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (evaluate("Boolean(" + expression + ")") == "true") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace tests
