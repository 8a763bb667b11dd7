#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace tests {

// A headless Chromium of its own, driven over the DevTools protocol on the pipe pair it reads
// and writes as descriptors 3 and 4 (messages are JSON, each ended by a NUL byte).
class DevToolsPipe {
 public:
  explicit DevToolsPipe(const std::string& chromium);
  ~DevToolsPipe();
  DevToolsPipe(const DevToolsPipe&) = delete;
  DevToolsPipe& operator=(const DevToolsPipe&) = delete;

  // Opens a page on `url` and attaches to it.
  void open(const std::string& url);
  // The value of a JavaScript expression in the page, as JSON text.
  std::string evaluate(const std::string& expression);
  // Evaluates `expression` until it is true, for at most `seconds`; whether it became true.
  // A page that draws every preview's timeline takes over 20 s in the sanitizers' build on two
  // cores shared with other work; the wait ends as soon as the page is ready.
  bool waitFor(const std::string& expression, int seconds = 90);

 private:
  // Sends a command and returns its "result" as JSON text; throws on an error reply.
  std::string call(const std::string& method, const std::string& params, bool onPage = true);

  TemporaryFolder profile_{"preview-browser"};
  pid_t pid_ = -1;
  int toBrowser_ = -1;
  int fromBrowser_ = -1;
  int nextId_ = 1;
  std::string sessionId_;
  std::string buffer_;
};

// The text as a JSON string literal.
std::string jsonQuoted(const std::string& text);

}  // namespace tests
