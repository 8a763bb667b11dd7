/*
 * Drives the host loop in two ways: as a function that turns one JSON request into one JSON reply,
 * and as a loop that serves newline-ended requests over a socket. Both answer from the same
 * bundle, whose provider labels its entries by request, so a reply's text shows what was asked and
 * for which family. The socket test runs the loop on a second thread and points the process's
 * standard output at a pipe meanwhile, so it has to put that back before it ends.
 */
#include "platform/widgetkit/HostLoop.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <simdjson.h>

#include <cstdio>
#include <thread>

#include "tests/widgetkit/TestWidget.h"

namespace tests {
namespace {

using namespace widgetkit;

// The two configurations differ only in their kind and in the margins flag, so those two fields
// tell them apart in a reply.
std::vector<AnyWidgetConfiguration> bundle() {
  return {AnyWidgetConfiguration(momentConfiguration("moments")),
          AnyWidgetConfiguration(momentConfiguration("others")._contentMarginsDisabled())};
}

// The reply's "error", or "" when it has none.
std::string errorOf(const std::string& reply) {
  simdjson::dom::parser parser;
  std::string_view error;
  // simdjson carries a failure of the parse, the lookup or the text conversion along the chain,
  // and it comes out here as a non-zero code. A reply that is no JSON at all therefore gives ""
  // too.
  if (parser.parse(reply)["error"].get_string().get(error)) return "";
  // The view points into memory the parser owns, so the text is copied before the parser goes.
  return std::string(error);
}

TEST(HostLoop, ListsTheBundlesWidgetsInOrder) {
  EXPECT_EQ(hostLoop::answer(R"({"request":"widgets"})", bundle),
            R"({"widgets":[{"kind":"moments","displayName":"Moments","description":)"
            R"("Which request, which family","language":"en","families":["systemMedium",)"
            R"("systemSmall"],"contentMarginsDisabled":false},{"kind":"others",)"
            R"("displayName":"Moments","description":"Which request, which family",)"
            R"("language":"en","families":["systemMedium","systemSmall"],)"
            R"("contentMarginsDisabled":true}]})");
}

TEST(HostLoop, AnswersEntriesUnderTheHostsClockAndFamily) {
  std::string reply = hostLoop::answer(
      R"({"request":"timeline","kind":"moments","family":"systemMedium","now":"2024-05-01T09:30:00Z"})",
      bundle);
  // The parser must outlive `parsed`, which only refers into it.
  simdjson::dom::parser parser;
  simdjson::dom::element parsed = parser.parse(reply);
  // With the clock at 09:30 the provider's second entry falls one hour later, at 10:30, and its
  // reload policy three hours later, at 12:30.
  EXPECT_EQ(std::string_view(parsed["entries"].at(0)["date"]), "2024-05-01T09:30:00.000Z");
  EXPECT_EQ(std::string_view(parsed["entries"].at(1)["date"]), "2024-05-01T10:30:00.000Z");
  EXPECT_EQ(std::string_view(parsed["policy"]["after"]), "2024-05-01T12:30:00.000Z");
  std::string_view view = parsed["entries"].at(0)["view"];
  EXPECT_NE(view.find("first in systemMedium"), std::string_view::npos);

  // The clock is the host's for that request only.
  EXPECT_GT(foundation::Date(), *foundation::Date::fromISO8601("2025-01-01T00:00:00Z"));

  // A null "now" gets a normal reply, whereas the number 5 is refused in the malformed cases
  // below.
  std::string placeholder = hostLoop::answer(
      R"({"request":"placeholder","kind":"others","family":"systemSmall","now":null})", bundle);
  EXPECT_NE(placeholder.find(R"("policy":null)"), std::string::npos);
  EXPECT_NE(placeholder.find("placeholder in systemSmall"), std::string::npos);
}

TEST(HostLoop, AMalformedRequestGetsAnErrorReply) {
  struct Case {
    const char* request;
    const char* error;
  };
  // The fourth request fails only by its trailing comma, so the parser has to be strict about
  // JSON.
  const Case cases[] = {
      {"", "the request is no JSON object"},
      {"not json", "the request is no JSON object"},
      {"[1,2]", "the request is no JSON object"},
      {R"({"request":"widgets",})", "the request is no JSON object"},
      {R"({"request":"reload"})", "unknown request"},
      {R"({"request":7})", R"("request" is no text)"},
      {R"({"request":"timeline","family":"systemSmall"})", R"("kind" is no text)"},
      {R"({"request":"timeline","kind":"moments","family":"systemHuge"})", "unknown widget family"},
      {R"({"request":"timeline","kind":"nothing","family":"systemSmall"})",
       "no widget of that kind"},
      {R"({"request":"snapshot","kind":"moments","family":"systemSmall","now":"yesterday"})",
       R"("now" is no ISO-8601 instant)"},
      {R"({"request":"snapshot","kind":"moments","family":"systemSmall","now":5})",
       R"("now" is no text)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf(hostLoop::answer(c.request, bundle)), c.error) << c.request;
}

// Reads one reply line from a blocking descriptor.
std::string readLine(int fd) {
  // Reads byte by byte so that nothing after the newline is taken and the next call starts at the
  // next reply. End of stream or a failed read also ends the line and returns what came so far.
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

TEST(HostLoop, ServesUntilTheHostClosesAndNeverWritesItsProtocolToStandardOutput) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  int capture[2];
  // Non-blocking, so that the final read of an empty pipe returns at once instead of waiting.
  ASSERT_EQ(::pipe2(capture, O_NONBLOCK), 0);
  // Empties the buffer first, or text printed earlier would land in the pipe and look like the
  // loop's output.
  std::fflush(stdout);
  int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(capture[1], STDOUT_FILENO);

  // Started before the requests are written, since the blocking write may exceed the socket's
  // buffer and then needs a reader to finish.
  std::thread loop([&] { hostLoop::serve(pair[1], bundle); });
  std::string overlong(hostLoop::kMaximumRequestSize + 10, 'x');
  // All three requests go out in one write. The third gets a proper reply only if the loop drops
  // the overlong line up to its newline and carries on.
  std::string requests = "garbage\n" + overlong + "\n" + R"({"request":"widgets"})" + "\n";
  ASSERT_EQ(::write(pair[0], requests.data(), requests.size()), ssize_t(requests.size()));
  EXPECT_EQ(errorOf(readLine(pair[0])), "the request is no JSON object");
  EXPECT_EQ(errorOf(readLine(pair[0])), "the request is longer than 64 KiB");
  EXPECT_NE(readLine(pair[0]).find(R"("kind":"moments")"), std::string::npos);
  ::shutdown(pair[0], SHUT_WR);
  loop.join();  // returns once the host has closed its end

  // Pushes out what the loop may have left in the buffer while standard output is still the pipe.
  std::fflush(stdout);
  ::dup2(savedOutput, STDOUT_FILENO);
  char byte;
  // capture[1] is still open here, so an empty pipe gives -1. With no write end open the read
  // would return 0 for end of file, and the check would fail.
  EXPECT_EQ(::read(capture[0], &byte, 1), -1) << "the loop wrote to standard output";
  for (int fd : {pair[0], pair[1], capture[0], capture[1], savedOutput}) ::close(fd);
}

}  // namespace
}  // namespace tests
