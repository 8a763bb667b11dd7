/*
 * Runs the host with its output aimed at different kinds of path and checks three things: the exit
 * status, the message on standard error and what stands at the path afterwards. The fixture stores
 * one technique before each test, so a render has something to draw. render() passes the target as
 * the --out argument, while hostInto() lets a shell redirect standard output to it. The checks
 * look at the path through linkStatus(), which tells a link from the file behind it, and through
 * isPNG() on the bytes that arrived. For a FIFO the reader has to be open before the host starts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "tests/faults/FaultSuite.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

// Whatever stands at the path a picture or page goes to, the host writes it as a shell's
// redirection would, never replacing what is not a file, and says so when it cannot.
namespace tests {
namespace {

// All eight signature bytes survive as a C string: none is zero, and each hex escape ends before a
// character that is no hex digit, as \x89 does before P.
const std::string kPNGSignature = "\x89PNG\r\n\x1a\n";
const std::string kTechniques =
    R"([{"id":"1","text":"Breathe out slowly.","color":"#CDF1FF","url":"tovel-technique-widget://1"}])";

// The size bound turns away an output that stopped soon after its header: the signature alone is 8
// bytes and fails. Nothing is decoded, so this does not prove the picture whole.
bool isPNG(const std::string& bytes) {
  return bytes.starts_with(kPNGSignature) && bytes.size() > 1000;
}

struct stat linkStatus(const fs::path& path) {
  // Zeroed first, so that when lstat fails the mode is 0 and S_ISREG, S_ISLNK and the other type
  // tests are all false.
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

// Everything written into a FIFO, read while the host writes, until the host closes it.
class FIFOReader {
 public:
  // O_NONBLOCK lets the open return at once although no writer exists yet. Without it the
  // constructor would block, and the test could not go on to start the host.
  explicit FIFOReader(const fs::path& fifo)
      : descriptor_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    read_ = std::async(std::launch::async, [this] { return readAll(); });
  }
  ~FIFOReader() { ::close(descriptor_); }

  // Blocks until the reading thread is done. The future gives up its value once, so call this only
  // once per reader.
  std::string bytes() { return read_.get(); }

 private:
  // No hang-up is reported before a writer came, so the first poll waits for the host.
  std::string readAll() const {
    std::string bytes;
    char chunk[65536];
    for (;;) {
      pollfd ready{descriptor_, POLLIN, 0};
      // A timeout or an error ends the reading with what has come so far, so a host that never
      // writes fails the isPNG() check after 20 seconds instead of hanging the test.
      if (::poll(&ready, 1, 20'000) <= 0) return bytes;
      const ssize_t count = ::read(descriptor_, chunk, sizeof chunk);
      if (count > 0) bytes.append(chunk, std::size_t(count));
      // Zero means that every writer has closed the FIFO. A negative count falls through to the
      // next poll.
      if (count == 0) return bytes;
    }
  }

  int descriptor_;
  std::future<std::string> read_;
};

class OutputTarget : public FaultSuite {
 protected:
  void SetUp() override {
    FaultSuite::SetUp();
    storeTechniques(kTechniques);
  }

  ProgramRun render(const fs::path& out) const {
    return host({"render", "TovelWidgets", "--out", out.string()});
  }

  // The host run by a shell with its standard output sent to `target`.
  ProgramRun hostInto(const std::string& arguments, const std::string& target) const {
    // With exec the host takes the shell's place, so the exit status is the host's own. The
    // arguments are left unquoted for the shell to split: "timeline TovelWidgets --json" becomes
    // three words.
    return runProgram({"/bin/sh", "-c",
                       std::string("exec \"") + WIDGETHOST + "\" --groups '" + groups_.string() +
                           "' --now " + kNow + " " + arguments + " > " + target});
  }

  TemporaryFolder folder_{"output-target"};
};

TEST_F(OutputTarget, FilesAndLinksAreReplacedWholeAndWhatIsNoFileIsWrittenInto) {
  const fs::path dir = folder_.path();
  const fs::path elsewhere = dir / "elsewhere.png";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    int exitStatus;
    const char* said;                            // on standard error when it fails
    std::function<void(const fs::path&)> check;  // afterwards
  };
  const Case cases[] = {
      {"absent path", [](const fs::path&) {}, 0, "",
       [](const fs::path& out) { EXPECT_TRUE(isPNG(fileBytes(out))); }},
      {"regular file", [](const fs::path& out) { std::ofstream(out) << "old"; }, 0, "",
       [](const fs::path& out) {
         EXPECT_TRUE(S_ISREG(linkStatus(out).st_mode));
         EXPECT_TRUE(isPNG(fileBytes(out)));
       }},
      {"link to a file",
       [&](const fs::path& out) {
         std::ofstream(elsewhere) << "old";
         // The link holds just "elsewhere.png", which resolves from the link's own folder. A host
         // that resolved it from the working directory would leave "old" in the file and fail the
         // check.
         fs::create_symlink(elsewhere.filename(), out);
       },
       0, "",
       [&](const fs::path& out) {
         EXPECT_TRUE(S_ISLNK(linkStatus(out).st_mode)) << "the link stays a link";
         EXPECT_TRUE(isPNG(fileBytes(elsewhere)));
         // The next case needs its link to point at nothing, so the target has to go here; the
         // loop removes only the link.
         fs::remove(elsewhere);
       }},
      {"link to nothing yet", [&](const fs::path& out) { fs::create_symlink(elsewhere, out); }, 0,
       "",
       [&](const fs::path& out) {
         EXPECT_TRUE(S_ISLNK(linkStatus(out).st_mode));
         EXPECT_TRUE(isPNG(fileBytes(elsewhere)));
         fs::remove(elsewhere);
       }},
      {"FIFO no one reads", [](const fs::path& out) { ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0); },
       1, "no process reads it",
       [](const fs::path& out) { EXPECT_TRUE(S_ISFIFO(linkStatus(out).st_mode)); }},
      {"folder", [](const fs::path& out) { fs::create_directory(out); }, 1, "it is a folder",
       [](const fs::path& out) {
         EXPECT_TRUE(fs::is_directory(out));
         EXPECT_TRUE(fs::is_empty(out));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir / "widget.png";
    c.prepare(out);
    auto run = render(out);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.standardError;
    if (c.exitStatus != 0) {
      EXPECT_NE(run.standardError.find(c.said), std::string::npos) << run.standardError;
      EXPECT_TRUE(endsInOneLineFeed(run.standardError)) << run.standardError;
    }
    c.check(out);
    // A name that begins with a dot counts as a leftover of the writing, after a failed run as
    // well as a successful one.
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left " << entry.path();
    // Clears the path for the next case, since mkfifo and create_symlink fail on an existing one.
    // For a link this removes the link and not its target.
    fs::remove_all(out);
  }
}

TEST_F(OutputTarget, AFIFOIsWrittenIntoAndStaysAFIFO) {
  const fs::path fifo = folder_.path() / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Opened before the host runs, or the host would meet a FIFO without a reader, which the table
  // above expects to fail with status 1. The thread drains the pipe during the run, so a picture
  // larger than the pipe's buffer cannot block the host.
  FIFOReader reader(fifo);
  auto run = render(fifo);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_TRUE(isPNG(reader.bytes()));
  EXPECT_TRUE(S_ISFIFO(linkStatus(fifo).st_mode));
}

TEST_F(OutputTarget, ADeviceIsWrittenIntoAndStaysADevice) {
  // The machine's own null device stands for every device, so the test makes one of its own.
  const fs::path device = folder_.path() / "null";
  // Making a device node usually takes privileges that an ordinary user lacks, hence the skip
  // instead of a failure.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "this machine does not let the test make a device";
  auto run = render(device);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_TRUE(S_ISCHR(linkStatus(device).st_mode));
  EXPECT_EQ(linkStatus(device).st_rdev, makedev(1, 3));
}

TEST_F(OutputTarget, DashIsStandardOutputAndTheReportGoesToStandardError) {
  auto run = render("-");
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_TRUE(isPNG(run.standardOutput));
  EXPECT_NE(run.standardError.find("- 474x474 px, tap URL tovel-technique-widget://1"),
            std::string::npos)
      << run.standardError;
  EXPECT_FALSE(fs::exists(fs::current_path() / "-"));
  // The kernel's link to the same pipe is written into too.
  auto linked = render("/dev/stdout");
  EXPECT_EQ(linked.exitStatus, 0) << linked.standardError;
  EXPECT_TRUE(isPNG(linked.standardOutput));
}

// An output that cannot be written is a failure with one line, whichever command wrote it.
TEST_F(OutputTarget, OutputThatCannotBeWrittenFails) {
  for (const char* arguments : {"widgets", "timeline TovelWidgets", "timeline TovelWidgets --json",
                                "render TovelWidgets --out -", "simulate TovelWidgets --hours 2",
                                "--help", "--version", "render --help"}) {
    SCOPED_TRACE(arguments);
    // Every write to /dev/full fails with ENOSPC, whose system message is the text looked for
    // below.
    auto run = hostInto(arguments, "/dev/full");
    EXPECT_EQ(run.exitStatus, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("No space left on device"), std::string::npos)
        << run.standardError;
    // The first line feed must be the last character: "abc\n" gives 3 on both sides. Empty text
    // would also pass, as both sides wrap to npos, but the check before this one rules it out.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
  }
}

TEST_F(OutputTarget, GalleryReplacesALinkedPageAndNeverWritesThroughIt) {
  const fs::path out = folder_.path() / "gallery";
  fs::create_directory(out);
  const fs::path precious = folder_.path() / "precious.txt";
  std::ofstream(precious) << "keep me";
  fs::create_symlink(precious, out / "index.html");
  auto run = host({"gallery", "--out", out.string()});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(fileBytes(precious), "keep me");
  // It takes lstat to see the replacement, because a stat through the old link would report a
  // regular file too. render differs here: it keeps a link and writes to its target.
  EXPECT_TRUE(S_ISREG(linkStatus(out / "index.html").st_mode));
  EXPECT_NE(fileBytes(out / "index.html").find("<h1>Widget gallery</h1>"), std::string::npos);
}

}  // namespace
}  // namespace tests
