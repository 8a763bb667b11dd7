/*
 * Starts the host on the bundle HOSTILE_BUNDLE and checks its exit status, output, written files
 * and leftover processes. The small builders nest into one another to form a view's JSON, which
 * hostile() writes to a file and names in the environment, next to the HOSTILE_ variables a test
 * adds. The process tests learn a child's id from a file the run leaves, and the signal test
 * climbs from there to the extension and the host with parentOf.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <simdjson.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tests/faults/FaultSuite.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

// An extension that keeps the connection's rules but answers hostile views, floods its
// standard error, prints escape sequences or leaves processes behind: the host refuses what no
// view could mean, keeps the terminal and the page safe, and ends what the extension started.
namespace tests {
namespace {

// Terminal sequences that clear the screen and set the window title, the second one closed by BEL.
const std::string kEscape = "\x1b[2J\x1b]0;owned\x07";

std::string image(const char* name = "technique-bg-1") {
  return std::string(R"({"type":"Image","name":")") + name + R"(","bundle":null})";
}

// The ratio is passed as text, so a case can place a literal such as 1e308 in the JSON exactly as
// written.
std::string aspectRatio(const std::string& ratio) {
  return R"({"type":"_AspectRatioLayout","aspectRatio":)" + ratio +
         R"(,"contentMode":"fill","content":{"type":"resizable","capInsets":{"top":0,)"
         R"("leading":0,"bottom":0,"trailing":0},"resizingMode":"stretch","content":)" +
         image() + "}}";
}

std::string text(const std::string& verbatim, const std::string& size = "13") {
  return R"({"type":"_EnvironmentKeyWritingModifier","key":"font","value":{"custom":"F",)"
         R"("size":)" +
         size + R"(},"content":{"type":"Text","verbatim":")" + verbatim + R"("}})";
}

// Just the top inset varies, which is why the expected error names $.insets.top.
std::string padding(const std::string& inset) {
  return R"({"type":"_PaddingLayout","edges":"all","insets":{"top":)" + inset +
         R"(,"leading":0,"bottom":0,"trailing":0},"content":)" + image() + "}";
}

// Gives count + 1 nodes, as the stack is a node too: 999 images make 1000. The comma goes before
// each image but the first, which keeps the JSON valid.
std::string stackedImages(int count) {
  std::string children;
  for (int i = 0; i < count; ++i) children += (i ? "," : "") + image();
  return R"({"type":"ZStack","alignment":"center","children":[)" + children + "]}";
}

std::string linked(const std::string& url, const std::string& content) {
  return R"({"type":"widgetURL","url":")" + url + R"(","content":)" + content + "}";
}

// A killed process whose parent has not reaped it still answers signal 0, so isGone alone would
// call it running. The state letter stands two characters after the last ')', as in "12 (x) Z 1".
// If the process vanishes before its stat is read, the line is empty and the answer is false;
// asking again then finds it gone.
bool isGoneOrZombie(pid_t pid) {
  if (isGone(pid)) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');
  return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'Z';
}

// Looks at the process before the clock, so one that has already ended passes even with a limit of
// zero.
bool endsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!isGoneOrZombie(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Each test gets a fresh folder holding its view file, and may put its pid files and pictures
// there as well.
class HostileExtension : public FaultSuite {
 protected:
  ProgramRun hostile(std::vector<std::string> arguments, const std::string& view,
                     Environment environment = {}) const {
    // The unnamed stream closes at the end of this statement, so the whole view is in the file
    // before the host starts. Each call replaces the view of the one before.
    std::ofstream(viewFile_, std::ios::binary) << view;
    environment.emplace_back("HOSTILE_VIEW_FILE", viewFile_.string());
    // host() later puts its own option in front, so the command line reads --now, --extension,
    // then the command.
    arguments.insert(arguments.begin(), {"--extension", HOSTILE_BUNDLE});
    return host(arguments, environment);
  }

  // Must stay declared ahead of viewFile_, whose initializer calls folder_.path(): members are
  // initialized in the order of declaration.
  TemporaryFolder folder_{"hostile-extension"};
  fs::path viewFile_ = folder_.path() / "view.json";
};

TEST_F(HostileExtension, ValuesNoViewCouldMeanAreAnErrorNeverABlankPicture) {
  struct Case {
    const char* name;
    std::string view;
    const char* reason;
  };
  // Each reason is the part of the message that tells the cases apart. 1e999 is expected to fail
  // as JSON, so its reason names no field, while 1e308 fits a double and is refused for its
  // meaning. 2000 images make 2001 nodes.
  const Case cases[] = {
      {"aspect ratio 1e308", aspectRatio("1e308"), "$.aspectRatio is not a ratio"},
      {"aspect ratio 0", aspectRatio("0"), "$.aspectRatio is not a ratio"},
      {"font size 1e9", text("Breathe", "1e9"), "$.value.size is not a font size"},
      {"padding -1e308", padding("-1e308"), "$.insets.top is not a length"},
      {"number past a double", padding("1e999"), "not valid JSON"},
      {"2,000 stacked images", stackedImages(2000), "more than 1000 nodes"},
  };
  // One path serves every case, and it must still be absent after each, so a picture from any of
  // them would show.
  const fs::path out = folder_.path() / "widget.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* command : {"render", "timeline"}) {
      std::vector<std::string> arguments{command, "TovelWidgets"};
      if (std::string(command) == "render") arguments.insert(arguments.end(), {"--out", out});
      auto run = hostile(arguments, c.view);
      EXPECT_EQ(run.exitStatus, 1) << command;
      EXPECT_NE(run.standardError.find("answered a view that cannot be read: view archive: "),
                std::string::npos)
          << run.standardError;
      EXPECT_NE(run.standardError.find(c.reason), std::string::npos) << run.standardError;
      EXPECT_TRUE(endsInOneLineFeed(run.standardError)) << run.standardError;
      EXPECT_FALSE(fs::exists(out)) << "a picture was written";
    }
  }
  // At the bounds, the view is drawn.
  auto drawn = hostile({"render", "TovelWidgets", "--out", out}, stackedImages(999));
  // 999 images and their stack are exactly 1000 nodes, the most that "more than 1000 nodes" lets
  // through.
  EXPECT_EQ(drawn.exitStatus, 0) << drawn.standardError;
  EXPECT_TRUE(fs::exists(out));
}

// The bytes of what would drive a terminal or reorder what it shows: ESC, BEL, the C1 controls
// (the one-byte CSI among them) and the bidirectional controls, as UTF-8.
const char* const kRawControls[] = {"\x1b",         "\x07",         "\xc2\x80",     "\xc2\x9b",
                                    "\xe2\x80\xae", "\xe2\x80\xab", "\xe2\x81\xa6", "\xe2\x81\xa9",
                                    "\xe2\x80\x8f", "\xd8\x9c"};

// Every output, text or JSON, on standard output or error, can reach a terminal.
TEST_F(HostileExtension, ControlCharactersReachEveryOutputEscapedAndJSONKeepsThem) {
  // U+202E comes first and takes three bytes in UTF-8; the last comparison of this test relies on
  // that.
  const std::string bidi = "\u202e\u202b\u2066\u2069\u200f\u061c";
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and the 3 and 1 of "31m" would join it.
  const Environment environment{{"HOSTILE_NAME", "Name" + kEscape + bidi},
                                {"HOSTILE_PRINT", "printed" + kEscape + "\x9b" + "31m" + bidi}};
  // The controls are written as JSON escapes, so the view file holds plain ASCII and the
  // characters appear once the JSON is decoded.
  const std::string view =
      linked("tovel://x\\u001b[5m\\u202e", text(R"(Text\u001b[31m\u0007\u00c2\u009b31m\n2\u0080)"
                                                R"(\u202egnp.exe\u202b\u2066\u2069\u200f\u061c)"));
  const std::string picture = (folder_.path() / "w.png").string();
  for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
           {"widgets"},
           {"widgets", "--json"},
           {"timeline", "TovelWidgets"},
           {"timeline", "TovelWidgets", "--tree"},
           {"timeline", "TovelWidgets", "--json"},
           {"simulate", "TovelWidgets", "--hours", "1"},
           {"simulate", "TovelWidgets", "--hours", "1", "--json"},
           {"render", "TovelWidgets", "--out", picture},
           {"render", "TovelWidgets", "--out", picture, "--json"}}) {
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    auto run = hostile(arguments, view, environment);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // Both streams are searched for the raw bytes, since a name, a text or a printed line may
    // surface on either.
    for (const std::string& output : {run.standardOutput, run.standardError})
      for (const char* raw : kRawControls) EXPECT_EQ(output.find(raw), std::string::npos) << output;
    // Shown escaped: as \x1b, or in JSON and the tree's JSON values as \u001b.
    const std::string both = run.standardOutput + run.standardError;
    EXPECT_TRUE(both.find("\\x1b") != std::string::npos ||
                both.find("\\u001b") != std::string::npos)
        << both;
    // This one is spelled alike in text and in JSON, so a single search does for every command.
    EXPECT_NE(both.find("\\u202e"), std::string::npos) << both;
  }
  // JSON carries the texts whole: its escapes read back as the characters they stand for.
  auto json = hostile({"timeline", "TovelWidgets", "--json"}, view, environment);
  EXPECT_EQ(json.exitStatus, 0) << json.standardError;
  EXPECT_NE(json.standardOutput.find(R"(Text\u001b[31m\u0007)"), std::string::npos)
      << json.standardOutput;
  // The view taken from the parsed document points into memory the parser owns, so the parser has
  // to outlive it.
  simdjson::dom::parser parser;
  const std::string_view shown = parser.parse(json.standardOutput)["entries"].at(0)["texts"].at(0);
  // substr(3) drops the three bytes of U+202E, which already stands before "gnp.exe"; the other
  // five controls follow that name.
  EXPECT_EQ(shown, "Text\x1b[31m\x07\u00c2\u009b31m\n2\u0080\u202egnp.exe" + bidi.substr(3));
}

// Asks for 50,000,000 bytes and expects between 512 KiB and 2 MiB back, which checks that there is
// a cap without fixing its exact size.
TEST_F(HostileExtension, StandardErrorIsCappedAndTheCutIsSaid) {
  auto run = hostile({"widgets"}, image(), {{"HOSTILE_ERROR_BYTES", "50000000"}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError.substr(0, 200);
  EXPECT_LT(run.standardError.size(), std::size_t(2) << 20);
  EXPECT_GT(run.standardError.size(), std::size_t(1) << 19) << "what fits the cap is passed on";
  EXPECT_NE(run.standardError.find("widgethost: the extension's standard error was cut after"),
            std::string::npos);
  // Position 0 means the normal answer opens standard output, unharmed by the flood on the other
  // stream.
  EXPECT_EQ(run.standardOutput.find("TovelWidgets \"Hostile\""), 0u) << run.standardOutput;
}

TEST_F(HostileExtension, WhatTheExtensionStartedEndsWithIt) {
  const fs::path childFile = folder_.path() / "child.pid";
  for (const char* command : {"widgets", "timeline"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> arguments{command};
    if (std::string(command) == "timeline") arguments.emplace_back("TovelWidgets");
    auto run = hostile(arguments, image(), {{"HOSTILE_CHILD_FILE", childFile.string()}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // Stays 0 when the file is missing or empty, which the assertion below turns into a failure.
    pid_t child = 0;
    std::ifstream(childFile) >> child;
    ASSERT_GT(child, 0);
    // The host's kill is sent when it exits; the child dies as soon as the kernel runs it.
    EXPECT_TRUE(endsWithin(child, std::chrono::seconds(2)))
        << "the extension's child " << child << " still runs";
    // Ends a child that outlived the check, so a failed run does not leave it behind.
    if (!isGoneOrZombie(child)) ::kill(child, SIGKILL);
    // Otherwise the next command could read this round's id and pass on a process that ended long
    // ago.
    fs::remove(childFile);
  }
}

// The process id written into `file` once it is whole; 0 when none is within `limit`.
pid_t awaitPidIn(const fs::path& file, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (pid_t pid = 0; std::chrono::steady_clock::now() < deadline;) {
    // Opens the file anew on each try; while it is missing or empty, pid stays 0 and the loop goes
    // on.
    std::ifstream(file) >> pid;
    if (pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Stopped in the middle of a command as Ctrl-C, a shutdown or a closed terminal stops it: the
// host ends of the signal, and the extension and what it started end with it.
TEST_F(HostileExtension, WhatTheExtensionStartedEndsWhenASignalEndsTheHost) {
  using namespace std::chrono_literals;
  const fs::path childFile = folder_.path() / "child.pid";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    // Removes the id left by the previous signal, which awaitPidIn would take at once for the new
    // child's.
    fs::remove(childFile);
    // The call blocks until the host ends, so it runs on another thread while this one finds the
    // host and signals it. The time limit of 30 is set above the sleep of 20, so that the signal
    // comes first.
    auto run = std::async(std::launch::async, [&] {
      return hostile({"widgets"}, image(),
                     {{"HOSTILE_CHILD_FILE", childFile.string()},
                      {"HOSTILE_SLEEP", "20"},
                      {"WIDGETHOST_TIME_LIMIT", "30"}});
    });
    const pid_t child = awaitPidIn(childFile, 10s);
    // Both parents are looked up before the signal is sent: once a parent has ended, the kernel
    // gives its children another one and the chain is lost.
    const std::optional<pid_t> extension = child > 0 ? parentOf(child) : std::nullopt;
    const std::optional<pid_t> host = extension ? parentOf(*extension) : std::nullopt;
    EXPECT_TRUE(host) << "the extension's child never started";
    if (host) ::kill(*host, signal);
    // Waits for the host to end, which also holds when no host was found and no signal was sent.
    const ProgramRun ended = run.get();
    EXPECT_NE(ended.standardError.find("[ended by signal " + std::to_string(signal)),
              std::string::npos)
        << ended.standardError;
    for (const pid_t started : {child, extension.value_or(0)}) {
      // 0 stands for a process that was not found, and kill() with 0 would reach this test's whole
      // process group.
      if (started <= 0) continue;
      EXPECT_TRUE(endsWithin(started, 2s)) << "process " << started << " still runs";
      if (!isGoneOrZombie(started)) ::kill(started, SIGKILL);
    }
  }
}

TEST_F(HostileExtension, GalleryLinksNoScriptAndEscapesWhatItShows) {
  // Lies beside view.json in the test's folder, which makes the two entries counted below; a third
  // would be a picture that escaped through the "../../" of the kind.
  const fs::path out = folder_.path() / "gallery";
  auto run =
      hostile({"gallery", "--out", out.string()}, linked(R"(JavaScript:alert(\"<b>\"))", image()),
              {{"HOSTILE_KIND", "../../<i>"}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  // A kind that reads as a path leads no picture out of the gallery's folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
  bool drawn = false;
  for (const auto& entry : fs::directory_iterator(out))
    drawn |=
        entry.path().filename().string().find("_i_-systemSmall-18.0-accented") != std::string::npos;
  EXPECT_TRUE(drawn) << "the hostile kind's picture, under a name made safe";
  const std::string page = fileBytes(out / "index.html");
  // Stops here on an empty page, in which the searches for unwanted text would find nothing and
  // pass.
  ASSERT_FALSE(page.empty());
  // The link is written in mixed case, so a check for the lower-case scheme alone would let it
  // through.
  EXPECT_EQ(page.find("href=\"JavaScript"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  // The address is still shown, as text: its JSON \" reads back as a quote, which the page must
  // write as &quot;, and <b> as &lt;b&gt;.
  EXPECT_NE(page.find("JavaScript:alert(&quot;&lt;b&gt;&quot;)"), std::string::npos);
}

}  // namespace
}  // namespace tests
