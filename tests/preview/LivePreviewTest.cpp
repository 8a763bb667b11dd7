#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DevToolsPipe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"
#include "tests/support/TemporaryFolder.h"

extern char** environ;

// `widgethost preview` end to end: the real host serves the real extension's widgets to a real
// browser, and other processes change the suite and the bundle under it.
namespace tests {
namespace {

namespace fs = std::filesystem;

const char* const kTechniques = R"([{"id": "1", "text": "I am allowed to take up space.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])";
const char* const kNewTechniques = R"([{"id": "7", "text": "Breathe out slowly.",
  "color": "#CDF1FF", "url": "tovel-technique-widget://7"}])";

// The preview as its own process, on any free port, until the test ends.
class PreviewProcess {
 public:
  // `environment` holds "NAME=value" texts added to the test's own.
  PreviewProcess(const fs::path& groups, const fs::path& bundle,
                 const std::vector<std::string>& options = {},
                 std::vector<std::string> environment = {}) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> arguments = {
        WIDGETHOST,      "--groups", groups.string(),        "--extension",
        bundle.string(), "--now",    "2026-03-02T10:00:00Z", "preview",
        "--port",        "0"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    for (char** inherited = environ; *inherited; ++inherited) envp.push_back(*inherited);
    envp.push_back(nullptr);
    int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start widgethost");
    const std::string first = line();
    const std::string prefix = "preview: http://127.0.0.1:";
    if (!first.starts_with(prefix)) throw std::runtime_error("no address: " + first);
    address_ = first.substr(std::string("preview: ").size());
    port_ = std::stoi(first.substr(prefix.size()));
  }

  // Stopped as the user stops it, so it clears its scratch folder; killed if it will not go.
  ~PreviewProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      for (int attempt = 0; attempt < 100 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++attempt)
        ::usleep(50'000);
      if (::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
    }
    ::close(output_);
  }

  // One line of what it prints, without its line feed.
  std::string line() {
    std::string text;
    char c = 0;
    while (::read(output_, &c, 1) == 1 && c != '\n') text += c;
    return text;
  }

  // Stops it as Ctrl-C would, or with another signal; its exit status.
  int interrupt(int signal = SIGINT) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid() const { return pid_; }
  int port() const { return port_; }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  std::string address_;
};

int connectTo(int port) {
  int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect");
  return socket;
}

// Sends `request` byte for byte, as no browser would, and returns the whole answer, or what
// came of it in 20 seconds.
std::string rawExchange(int port, const std::string& request) {
  int socket = connectTo(port);
  timeval wait{20, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char chunk[4096];
  for (ssize_t got; (got = ::recv(socket, chunk, sizeof chunk, 0)) > 0;)
    answer.append(chunk, std::size_t(got));
  ::close(socket);
  return answer;
}

std::string statusLine(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

// Installs `from` as the file `to` in one step, as a build's linker output lands.
void replaceFile(const fs::path& from, const fs::path& to) {
  fs::path next = to;
  next += ".new";
  fs::copy_file(from, next, fs::copy_options::overwrite_existing);
  fs::rename(next, to);
}

class LivePreview : public ProgramSuite {
 protected:
  void SetUp() override {
    ProgramSuite::SetUp();
    if (std::string(CHROMIUM).empty()) GTEST_SKIP() << "no chromium on this machine";
    fs::copy(SHIPPING_BUNDLE, bundle_.path(), fs::copy_options::recursive);
    writeTechniques(kTechniques);
    preview_ = std::make_unique<PreviewProcess>(groups_, bundle_.path());
    browser_ = std::make_unique<DevToolsPipe>(CHROMIUM);
    browser_->open(preview_->address());
  }

  void writeTechniques(const std::string& json) {
    auto run = defaults({"write", kGroup, kTechniqueData, "-data-file", "-"}, json);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  }

  fs::path executable() const { return bundle_.path() / "TovelWidgetsExtension"; }

  // A digest of the pixels of every picture in the frame, in order.
  static std::string pictureBytes() {
    return "[...document.querySelectorAll('#frame figure img.picture')].map((img) => {"
           "  const canvas = document.createElement('canvas');"
           "  canvas.width = img.naturalWidth; canvas.height = img.naturalHeight;"
           "  const context = canvas.getContext('2d'); context.drawImage(img, 0, 0);"
           "  let hash = 2166136261;"
           "  for (const byte of context.getImageData(0, 0, canvas.width, canvas.height).data)"
           "    hash = Math.imul(hash ^ byte, 16777619) >>> 0;"
           "  return hash; }).join()";
  }

  static std::string allPicturesLoaded() {
    return "document.querySelectorAll('#frame figure img.picture').length === 4 && "
           "[...document.querySelectorAll('#frame figure img.picture')].every("
           "(img) => img.complete && img.naturalWidth > 0)";
  }

  // Whether the status line tells of pictures that could not be drawn, and `text`.
  static std::string statusSays(const std::string& text) {
    return "document.getElementById('status').classList.contains('failed') && "
           "document.getElementById('status').textContent.includes(" +
           jsonQuoted(text) + ")";
  }

  // A digest of the bytes of each picture file of the frame, in order, once all are fetched
  // into `window.digest`.
  std::string pictureFileBytes() {
    browser_->evaluate(
        "window.digest = undefined;"
        "Promise.all([...document.querySelectorAll('#frame img.picture')].map((img) =>"
        "  fetch(img.src).then((r) => r.arrayBuffer()).then((buffer) => {"
        "    let hash = 2166136261;"
        "    for (const byte of new Uint8Array(buffer)) hash = Math.imul(hash ^ byte, 16777619) "
        "      >>> 0;"
        "    return hash; }))).then((hashes) => { window.digest = hashes.join(); })");
    EXPECT_TRUE(browser_->waitFor("window.digest !== undefined"));
    return browser_->evaluate("window.digest");
  }

  void restartWith(const std::vector<std::string>& options, const fs::path& bundle) {
    browser_.reset();
    preview_.reset();
    preview_ = std::make_unique<PreviewProcess>(groups_, bundle, options);
    browser_ = std::make_unique<DevToolsPipe>(CHROMIUM);
    browser_->open(preview_->address());
  }

  TemporaryFolder bundle_{"preview-bundle"};
  std::unique_ptr<PreviewProcess> preview_;
  std::unique_ptr<DevToolsPipe> browser_;
};

TEST_F(LivePreview, ShowsEveryWidgetInEveryFamilyWithItsTapURL) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()))
      << browser_->evaluate("document.body.innerText");
  EXPECT_EQ(browser_->evaluate("[...new Set([...document.querySelectorAll('#frame figure')]"
                               ".map((f) => f.dataset.kind))].sort().join()"),
            "\"EmotionResolverWidget,TovelWidgets\"");
  EXPECT_EQ(browser_->evaluate("document.querySelectorAll('#frame figure').length"), "4");
  const std::string captions = browser_->evaluate("document.getElementById('frame').innerText");
  EXPECT_NE(captions.find("tovel-technique-widget://1"), std::string::npos) << captions;
  EXPECT_NE(captions.find("tovel-app://"), std::string::npos) << captions;
  // The tree is there on demand, not in the way.
  EXPECT_EQ(browser_->evaluate("document.querySelector('#frame pre.tree').hidden"), "true");
  browser_->evaluate("document.querySelector('#frame button.show-tree').click()");
  EXPECT_TRUE(browser_->waitFor(
      "!document.querySelector('#frame pre.tree').hidden && "
      "document.querySelector('#frame pre.tree').textContent.includes('ZStack')"));
}

TEST_F(LivePreview, AControlRedrawsAndASettingTheOSCannotHaveIsShownAsRefused) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  const std::string before = browser_->evaluate(
      "[...document.querySelectorAll('#frame img.picture')].map((i) => i.src).join()");
  browser_->evaluate(
      "const form = document.getElementById('controls');"
      "form.elements.mode.value = 'accented';"
      "form.dispatchEvent(new Event('change'))");
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded() +
                                " && [...document.querySelectorAll('#frame img.picture')]"
                                ".map((i) => i.src).join() !== " +
                                before));

  browser_->evaluate(
      "document.getElementById('controls').elements.os.value = '16.0';"
      "document.getElementById('controls').dispatchEvent(new Event('change'))");
  ASSERT_TRUE(browser_->waitFor("document.getElementById('extension-error') !== null"));
  EXPECT_NE(browser_->evaluate("document.getElementById('extension-error').textContent")
                .find("accented home screen"),
            std::string::npos);
}

TEST_F(LivePreview, ThePhonesSettingsRedrawEachPictureAsRenderDrawsIt) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  const std::string pictures =
      "[...document.querySelectorAll('#frame img.picture')].map((i) => i.src).join()";
  EXPECT_EQ(browser_->evaluate("document.getElementById('frame').innerText").find("Technik-Widget"),
            std::string::npos);
  // The page starts on the command line's settings, and offers the host's own names.
  EXPECT_EQ(browser_->evaluate("document.getElementById('controls').elements.appearance.value"),
            "\"light\"");
  EXPECT_EQ(browser_->evaluate("document.getElementById('controls').elements.textSize.options"
                               ".length"),
            "12");
  // A left-to-right locale changes the names beside the pictures, not the pictures: the
  // technique's text is the user's own, and the calming tools are drawn in their artwork.
  struct Frame {
    std::string change;
    bool drawnOtherwise;
  };
  const Frame frames[] = {
      {"form.elements.appearance.value = 'dark'", true},
      {"form.elements.textSize.value = 'accessibility3'", true},
      {"form.elements.locale.value = 'de'", false},
      {"form.elements.mode.value = 'accented'; form.elements.tint.value = '#ff0000'", true},
  };
  std::string bytes = browser_->evaluate(pictureBytes());
  for (const auto& [change, drawnOtherwise] : frames) {
    SCOPED_TRACE(change);
    const std::string before = browser_->evaluate(pictures);
    browser_->evaluate("{ const form = document.getElementById('controls'); " + change +
                       "; form.dispatchEvent(new Event('change')) }");
    ASSERT_TRUE(browser_->waitFor(allPicturesLoaded() + " && " + pictures + " !== " + before))
        << browser_->evaluate("document.body.innerText");
    const std::string after = browser_->evaluate(pictureBytes());
    if (drawnOtherwise) {
      EXPECT_NE(after, bytes);
    }
    bytes = after;
  }
  // In German the widgets are shown by their German names.
  EXPECT_NE(browser_->evaluate("document.getElementById('frame').innerText").find("Technik-Widget"),
            std::string::npos);
  // A value the command line would refuse is refused, and the page says why.
  browser_->evaluate(
      "{ const form = document.getElementById('controls'); form.elements.locale.value = '!!';"
      "form.dispatchEvent(new Event('change')) }");
  ASSERT_TRUE(browser_->waitFor("document.getElementById('extension-error') !== null"));
  EXPECT_NE(
      browser_->evaluate("document.getElementById('extension-error').textContent").find("BCP 47"),
      std::string::npos);
}

TEST_F(LivePreview, ADefaultsWriteReachesThePageWithoutAReload) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  browser_->evaluate("window.sameDocument = true");
  writeTechniques(kNewTechniques);
  ASSERT_TRUE(
      browser_->waitFor("[...document.querySelectorAll('#frame img.picture')].some((i) => "
                        "i.alt.includes('Breathe out slowly.'))"))
      << browser_->evaluate("document.getElementById('frame').innerText");
  EXPECT_EQ(browser_->evaluate("window.sameDocument === true"), "true");
  EXPECT_NE(browser_->evaluate("document.getElementById('frame').innerText")
                .find("tovel-technique-widget://7"),
            std::string::npos);
}

TEST_F(LivePreview, ABrokenExtensionShowsItsErrorAndRecoversWhenRebuilt) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  const fs::path good = bundle_.path() / "good-build";
  fs::copy_file(executable(), good);
  replaceFile(BROKEN_EXTENSION, executable());
  ASSERT_TRUE(browser_->waitFor("document.getElementById('extension-error') !== null"));
  EXPECT_EQ(browser_->evaluate("document.querySelectorAll('#frame img.picture').length"), "0");
  replaceFile(good, executable());
  EXPECT_TRUE(browser_->waitFor(allPicturesLoaded() +
                                " && document.getElementById('extension-error') === null"));
}

TEST_F(LivePreview, StepsThroughTheSimulatedTimelineWithoutMovingTheUsersCounter) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  storeCounter(4);
  browser_->evaluate(
      "const span = document.getElementById('span');"
      "span.elements.widget.value = 'TovelWidgets systemSmall';"
      "span.elements.hours.value = '3';"
      "span.requestSubmit()");
  ASSERT_TRUE(browser_->waitFor("!document.getElementById('scrubber').disabled"));
  const int last = std::stoi(browser_->evaluate("Number(document.getElementById('scrubber').max)"));
  EXPECT_GE(last, 1);
  browser_->evaluate(
      "const s = document.getElementById('scrubber'); s.value = s.max;"
      "s.dispatchEvent(new Event('input'))");
  EXPECT_TRUE(
      browser_->waitFor("document.getElementById('step').textContent.includes('Reload') && "
                        "document.querySelector('#step img') !== null"));
  EXPECT_EQ(counter(), 4);
}

// The calming tool is picked at random: the page draws with a seed, the command line's or the
// default one, and names it, so that the same settings draw the same bytes.
TEST_F(LivePreview, TheSameSettingsDrawTheSameBytesAndANewPickAnotherSeed) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  EXPECT_EQ(browser_->evaluate("document.getElementById('controls').elements.seed.value"), "\"1\"");
  EXPECT_TRUE(
      browser_->waitFor("document.getElementById('status').textContent === 'Drawn with seed 1'"));
  const std::string first = pictureFileBytes();
  for (int again = 0; again < 2; ++again) {
    browser_->open(preview_->address());
    ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
    EXPECT_EQ(pictureFileBytes(), first);
  }

  const std::string pictures =
      "[...document.querySelectorAll('#frame img.picture')].map((i) => i.src).join()";
  const std::string before = browser_->evaluate(pictures);
  browser_->evaluate("document.getElementById('new-pick').click()");
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded() + " && " + pictures + " !== " + before));
  const std::string seed =
      browser_->evaluate("document.getElementById('controls').elements.seed.value");
  EXPECT_NE(seed, "\"1\"");
  EXPECT_TRUE(
      browser_->waitFor("document.getElementById('status').textContent === "
                        "'Drawn with seed ' + " +
                        seed));

  // Another seed is another pick, the same from the command line as from the page.
  restartWith({"--seed", "4"}, bundle_.path());
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  EXPECT_EQ(browser_->evaluate("document.getElementById('controls').elements.seed.value"), "\"4\"");
  const std::string fourth = pictureFileBytes();
  EXPECT_NE(fourth, first);
  browser_->evaluate(
      "{ const form = document.getElementById('controls'); form.elements.seed.value = '1';"
      "form.dispatchEvent(new Event('change')) }");
  ASSERT_TRUE(browser_->waitFor(
      allPicturesLoaded() +
      " && document.getElementById('status').textContent === 'Drawn with seed 1'"));
  EXPECT_EQ(pictureFileBytes(), first);
}

// The previews declared in code stand beside the widgets, each timeline's entries as a strip
// with the one on screen marked, as the IDE's canvas shows them.
TEST_F(LivePreview, ShowsThePreviewsBesideTheWidgetsAndEachTimelineAsAStrip) {
  TemporaryFolder previews("preview-build");
  fs::copy(PREVIEW_BUNDLE, previews.path(), fs::copy_options::recursive);
  restartWith({}, previews.path());
  const std::string samples =
      "document.querySelector('#previews figure[data-kind=\"TovelWidgets-samples\"]"
      "[data-family=systemSmall]')";
  ASSERT_TRUE(browser_->waitFor(samples + " && " + samples +
                                ".querySelectorAll('ol.strip img').length === 11 && [..." +
                                samples +
                                ".querySelectorAll('ol.strip img')].every("
                                "(i) => i.complete && i.naturalWidth > 0)"))
      << browser_->evaluate("document.body.innerText");
  EXPECT_EQ(browser_->evaluate("[...new Set([...document.querySelectorAll('#previews figure')]"
                               ".map((f) => f.dataset.kind))].join()"),
            "\"SOSWidget,SOSWidgetNoText,TovelWidgets-samples,EmotionResolverWidget-tools\"");
  EXPECT_EQ(browser_->evaluate("document.querySelectorAll('#frame figure.card').length"), "4");
  // Each widget's own timeline has its strip too, of its one entry.
  EXPECT_EQ(browser_->evaluate("document.querySelector('#frame figure.card')"
                               ".querySelectorAll('ol.strip li').length"),
            "1");

  const std::string current = samples + ".querySelector('ol.strip li[aria-current]').dataset.entry";
  EXPECT_EQ(browser_->evaluate(current), "\"0\"");
  const std::string shown = samples + ".querySelector('img.picture').alt";
  EXPECT_NE(browser_->evaluate(shown).find("If I notice signs of anger"), std::string::npos);
  browser_->evaluate(samples + ".querySelectorAll('ol.strip button')[1].click()");
  EXPECT_EQ(browser_->evaluate(current), "\"1\"");
  EXPECT_EQ(browser_->evaluate(shown), "\"Breathe.\"");
  EXPECT_NE(browser_->evaluate(samples + ".textContent").find("entry 2 of 11 on screen"),
            std::string::npos);
}

// Variants side by side on one page: every appearance, every text size, each locale asked for,
// drawn in the order the setting lists its values.
TEST_F(LivePreview, ShowsAWidgetsVariantsSideBySide) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  struct Case {
    std::string vary;
    std::string values;
  };
  const Case cases[] = {
      {"appearance", "light,dark"},
      {"textSize",
       "xSmall,small,medium,large,xLarge,xxLarge,xxxLarge,accessibility1,accessibility2,"
       "accessibility3,accessibility4,accessibility5"},
      {"locale", "en,ar,de"},
  };
  const std::string values =
      "[...document.querySelectorAll('#variants figure')].map((f) => f.dataset.value).join()";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vary);
    browser_->evaluate(
        "{ const form = document.getElementById('variants-form');"
        "form.elements.widget.value = 'widgets TovelWidgets systemMedium';"
        "form.elements.locales.value = 'en ar de';"
        "form.elements.vary.value = " +
        jsonQuoted(c.vary) +
        ";"
        "form.dispatchEvent(new Event('change')) }");
    ASSERT_TRUE(browser_->waitFor(values + " === " + jsonQuoted(c.values) +
                                  " && [...document.querySelectorAll('#variants img.picture')]"
                                  ".every((i) => i.complete && i.naturalWidth > 0)"))
        << browser_->evaluate(values) << browser_->evaluate("document.body.innerText");
  }
  // In Arabic the widget's name is Arabic and its text laid out from the right: another picture.
  EXPECT_EQ(browser_->evaluate("new Set([...document.querySelectorAll('#variants img.picture')]"
                               ".map((i) => i.src)).size"),
            "3");
}

// What is wrong with a picture stands on its card; what every picture shares, once below.
TEST_F(LivePreview, ACutTextIsOnItsCardAndTheFontNoticeOnceInTheFooter) {
  writeTechniques(R"([{"id": "1", "text": "When the day feels heavy and every small task piles )"
                  R"(on the last one, I stop, put both feet on the floor, breathe in for four )"
                  R"(counts and out for six, and remind myself that I only need to take the )"
                  R"(next small step.", "color": "#CDF1FF", "url": "x://1"}])");
  ASSERT_TRUE(browser_->waitFor(
      "[...document.querySelectorAll('#frame figure[data-kind=TovelWidgets] .notes')].length"
      " === 2 && document.querySelector('#frame figure[data-kind=TovelWidgets] .notes')"
      ".textContent.includes(' is cut short')"))
      << browser_->evaluate("document.getElementById('frame').innerText");
  EXPECT_EQ(browser_->evaluate("document.getElementById('frame').textContent"
                               ".includes('is drawn with the bundle')"),
            "false");
  EXPECT_TRUE(
      browser_->waitFor("document.getElementById('notices').textContent"
                        ".split('is drawn with the bundle').length === 2"))
      << browser_->evaluate("document.getElementById('notices').innerText");
}

// A technique list the widget cannot decode leaves it no entry: its cards say what the
// extension printed, and the status line does not say all was drawn.
TEST_F(LivePreview, ATechniqueListTheWidgetCannotDecodeIsOnItsCardsAndInTheStatusLine) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  writeTechniques(R"([{"id": 1, "text": "x", "color": "#CDF1FF", "url": "x://1"}])");
  ASSERT_TRUE(browser_->waitFor(
      "[...document.querySelectorAll('#frame figure[data-kind=TovelWidgets]')].every((f) => "
      "f.querySelector('.error')?.textContent.includes('Failed to decode available objects'))"))
      << browser_->evaluate("document.getElementById('frame').innerText");
  EXPECT_TRUE(browser_->waitFor(statusSays("2 of 4 could not be drawn")))
      << browser_->evaluate("document.getElementById('status').textContent");
}

// Asked for, the extension writes the suite as on the phone, and another's write still redraws
// (that its own writes do not is SuiteFiles' part, tested on its own).
TEST_F(LivePreview, AWritableSuiteMovesTheCounterAndAnothersWriteStillRedraws) {
  browser_.reset();
  preview_.reset();
  storeCounter(4);
  preview_ = std::make_unique<PreviewProcess>(groups_, bundle_.path(),
                                              std::vector<std::string>{"--writable"});
  browser_ = std::make_unique<DevToolsPipe>(CHROMIUM);
  browser_->open(preview_->address());
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  EXPECT_NE(counter(), 4);
  writeTechniques(kNewTechniques);
  ASSERT_TRUE(
      browser_->waitFor("[...document.querySelectorAll('#frame img.picture')].some((i) => "
                        "i.alt.includes('Breathe out slowly.'))"));
}

TEST_F(LivePreview, RefusesEveryPathOutsideItsPageAndEveryRequestThatIsNoPlainRead) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(preview_->port()) + "\r\n";
  struct Case {
    std::string request;
    std::string status;
  };
  const Case cases[] = {
      {"GET /index.html HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 200 "},
      {"GET /../../../../etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 4"},
      {"GET /index.html/../../etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 4"},
      {"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 4"},
      {"GET /..%2f..%2fetc%2fpasswd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 4"},
      {"GET //etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 4"},
      {"GET /etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 404 "},
      {"GET " + std::string(5000, 'a') + " HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n",
       " 4"},
      {"POST /api/frame HTTP/1.1\r\n" + host +
           "Content-Length: 5\r\nConnection: close\r\n\r\nhello",
       " 413 "},
      {"PUT /api/frame HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 405 "},
      {"HEAD /events HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 405 "},
      {"POST /api/frame HTTP/1.1\r\nHost: preview.attacker.example\r\nConnection: close\r\n\r\n",
       " 421 "},
      {"POST /api/frame?appearance=dim HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", " 400 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.substr(0, 60));
    const std::string answer = rawExchange(preview_->port(), c.request);
    EXPECT_NE(statusLine(answer).find(c.status), std::string::npos) << statusLine(answer);
    EXPECT_EQ(answer.find("root:"), std::string::npos);
  }
  // Nothing a request did wrote the suite.
  EXPECT_EQ(readValue(kTechniqueData).has_value(), true);
}

// A drawing with a writable suite moves the user's counter, so neither a link nor a picture nor a
// form of another page may ask for one; nor may any request a page of another origin makes.
TEST_F(LivePreview, APageOfAnotherOriginCanNeitherDrawNorMoveTheCounter) {
  browser_.reset();
  preview_.reset();
  storeCounter(4);
  preview_ = std::make_unique<PreviewProcess>(groups_, bundle_.path(),
                                              std::vector<std::string>{"--writable"});
  const std::string own = "http://127.0.0.1:" + std::to_string(preview_->port());
  const std::string host = "Host: 127.0.0.1:" + std::to_string(preview_->port()) + "\r\n";
  struct Case {
    std::string request;
    std::string status;
  };
  const std::string close = "Connection: close\r\n\r\n";
  const Case cases[] = {
      {"GET /api/frame HTTP/1.1\r\n" + host + close, " 405 "},
      {"GET /api/timeline?kind=TovelWidgets&hours=3 HTTP/1.1\r\n" + host + close, " 405 "},
      {"POST /api/frame HTTP/1.1\r\n" + host + "Origin: http://attacker.example\r\n" + close,
       " 403 "},
      {"POST /api/frame HTTP/1.1\r\n" + host + "Origin: null\r\n" + close, " 403 "},
      {"POST /api/frame HTTP/1.1\r\n" + host + "Sec-Fetch-Site: cross-site\r\n" + close, " 403 "},
      {"POST /api/frame HTTP/1.1\r\n" + host + "Sec-Fetch-Site: same-site\r\n" + close, " 403 "},
      {"GET /index.html HTTP/1.1\r\n" + host + "Sec-Fetch-Site: cross-site\r\n" + close, " 403 "},
      {"GET /events HTTP/1.1\r\n" + host + "Origin: http://attacker.example\r\n" + close, " 403 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.substr(0, 70));
    EXPECT_NE(statusLine(rawExchange(preview_->port(), c.request)).find(c.status),
              std::string::npos);
  }
  EXPECT_EQ(counter(), 4);

  // A page elsewhere tries what a browser lets any page try.
  const fs::path foreign = groups_ / "foreign.html";
  std::ofstream(foreign) << "<!DOCTYPE html><body>"
                         << "<img src=\"" << own << "/api/frame\">"
                         << "<img src=\"" << own << "/api/timeline?kind=TovelWidgets&hours=3\">"
                         << R"(<iframe name="sink"></iframe>)"
                         << R"(<form method="post" target="sink" action=")" << own
                         << "/api/frame\"></form><script>"
                         << "window.settled = [];"
                         << "const settle = (name) => () => window.settled.push(name);"
                         // An image may have failed before this script runs.
                         << "const tries = [...document.images].map((image, i) => new Promise("
                         << "(done) => { image.onload = done; image.onerror = done; "
                         << "if (image.complete) done(); }).then(settle('image ' + i)));"
                         << "tries.push(fetch('" << own << "/api/frame', {method: 'POST', "
                         << "mode: 'no-cors'}).catch(() => {}).then(settle('fetch')));"
                         << "tries.push(new Promise((done) => { document.querySelector('iframe')"
                         << ".onload = done; document.forms[0].submit(); }).then(settle('form')));"
                         << "Promise.all(tries).then(() => { window.tried = true; });"
                         << "</script></body>";
  browser_ = std::make_unique<DevToolsPipe>(CHROMIUM);
  browser_->open("file://" + foreign.string());
  ASSERT_TRUE(browser_->waitFor("window.tried === true"))
      << "settled: " << browser_->evaluate("String(window.settled)");
  EXPECT_EQ(counter(), 4);

  // The page itself still draws, and its drawing moves the counter as asked.
  browser_->open(preview_->address());
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  EXPECT_NE(counter(), 4);
}

// The extension reads the suite itself, so the page shows what it makes of one that is no
// database: the widget that needs the suite has nothing to draw, the other draws on.
TEST_F(LivePreview, ASuiteThatIsNoDatabaseIsShownAsTheExtensionSeesItAndLeftAsItIs) {
  ASSERT_TRUE(browser_->waitFor(allPicturesLoaded()));
  const std::string garbage = "this is no database, and it stays as it is\n";
  fs::remove(suiteFile().string() + "-wal");
  fs::remove(suiteFile().string() + "-shm");
  std::ofstream(suiteFile(), std::ios::binary | std::ios::trunc) << garbage;
  ASSERT_TRUE(browser_->waitFor(
      "[...document.querySelectorAll('#frame figure[data-kind=TovelWidgets]')].every((f) => "
      "f.querySelector('.error')?.textContent.startsWith('the timeline has no entry to draw'))"))
      << browser_->evaluate("document.getElementById('frame').innerText");
  EXPECT_TRUE(browser_->waitFor(statusSays("2 of ")));
  EXPECT_EQ(
      browser_->evaluate(
          "document.querySelectorAll('#frame figure[data-kind=EmotionResolverWidget] img.picture')"
          ".length"),
      "2");
  EXPECT_EQ(fileBytes(suiteFile()), garbage);
}

// The inodes of the sockets the process holds, from its descriptors.
std::set<std::string> socketInodes(pid_t pid) {
  std::set<std::string> inodes;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
  }
  return inodes;
}

TEST_F(LivePreview, ListensOnLoopbackOnlyAndStopsCleanlyOnInterrupt) {
  const std::set<std::string> inodes = socketInodes(preview_->pid());
  int listening = 0;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      if (state != "0A" || !inodes.count(inode)) continue;
      ++listening;
      EXPECT_TRUE(local.starts_with("0100007F:")) << table << " " << local;
    }
  }
  EXPECT_EQ(listening, 1);

  browser_.reset();
  EXPECT_EQ(preview_->interrupt(), 0);
}

TEST_F(LivePreview, BoundsTheNumberOfEventStreams) {
  const std::string request =
      "GET /events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(preview_->port()) + "\r\n\r\n";
  std::vector<int> streams;
  std::string refused;
  for (int index = 0; index < 40 && refused.empty(); ++index) {
    int socket = connectTo(preview_->port());
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    char chunk[512];
    ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
    const std::string answer(chunk, got > 0 ? std::size_t(got) : 0);
    if (answer.find(" 503 ") != std::string::npos) refused = answer;
    streams.push_back(socket);
  }
  EXPECT_FALSE(refused.empty());
  EXPECT_LE(streams.size(), 17u);
  for (int socket : streams) ::close(socket);
}

// Whether the server closes the connection within `seconds`: it reads its end.
bool closedWithin(int socket, int seconds) {
  timeval wait{seconds, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char chunk[4096];
  for (ssize_t got; (got = ::recv(socket, chunk, sizeof chunk, 0)) != 0;)
    if (got < 0) return false;
  return true;
}

// Connections that send nothing neither lock the page out nor hold more than their places: a
// new one takes the place of the one idle longest.
TEST_F(LivePreview, IdleConnectionsDoNotLockThePageOut) {
  browser_.reset();
  const std::string request =
      "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(preview_->port()) +
      "\r\nConnection: close\r\n\r\n";
  std::vector<int> idle;
  for (std::size_t index = 0; index < 70; ++index) idle.push_back(connectTo(preview_->port()));
  EXPECT_NE(statusLine(rawExchange(preview_->port(), request)).find(" 200 "), std::string::npos);
  // They go: the first ones at once to make room for those after them and for the page, the
  // rest after their few seconds.
  for (int socket : idle) {
    EXPECT_TRUE(closedWithin(socket, 20));
    ::close(socket);
  }
}

// Each connection has a few seconds to send a whole request, from its opening and after each
// answer, however it spends them.
TEST_F(LivePreview, AConnectionThatSendsNoWholeRequestInAFewSecondsIsClosed) {
  browser_.reset();
  const std::string head =
      "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(preview_->port()) + "\r\n";
  enum class Way { sendsNothing, sendsItsHeadByteByByte, staysIdleAfterAnAnswer };
  const Way ways[] = {Way::sendsNothing, Way::sendsItsHeadByteByByte, Way::staysIdleAfterAnAnswer};
  std::vector<std::jthread> clients;
  bool closed[std::size(ways)] = {};
  for (std::size_t index = 0; index < std::size(ways); ++index)
    clients.emplace_back([&, index] {
      const int socket = connectTo(preview_->port());
      if (ways[index] == Way::staysIdleAfterAnAnswer) {
        const std::string whole = head + "\r\n";
        ::send(socket, whole.data(), whole.size(), MSG_NOSIGNAL);
        char chunk[4096];
        ::recv(socket, chunk, sizeof chunk, 0);
      }
      if (ways[index] == Way::sendsItsHeadByteByByte) {
        const std::string endless = head + "X-Slow: " + std::string(200, 'a');
        for (char byte : endless) {
          if (::send(socket, &byte, 1, MSG_NOSIGNAL) != 1) break;
          pollfd ended{socket, POLLIN, 0};
          if (::poll(&ended, 1, 150) == 1) break;
        }
      }
      closed[index] = closedWithin(socket, 30);
      ::close(socket);
    });
  clients.clear();
  for (std::size_t index = 0; index < std::size(ways); ++index) EXPECT_TRUE(closed[index]) << index;
}

// A closed terminal stops it as Ctrl-C does: nothing of it is left in the temporary folder.
TEST_F(LivePreview, EachStopSignalEndsItCleanlyWithoutItsScratchFolder) {
  browser_.reset();
  preview_.reset();
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TemporaryFolder temporary("preview-tmp");
    PreviewProcess preview(groups_, bundle_.path(), {}, {"TMPDIR=" + temporary.path().string()});
    EXPECT_FALSE(fs::is_empty(temporary.path()));
    EXPECT_EQ(preview.interrupt(signal), 0);
    EXPECT_TRUE(fs::is_empty(temporary.path()));
  }
}

}  // namespace
}  // namespace tests
