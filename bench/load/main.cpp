// Timeline requests, one after another, against one extension process while another process
// rewrites the techniques; prints the rate, the slowest request and the extension's memory.
//
//   extension_load EXTENSION REQUESTS [ALLOWED_GROWTH_KB]
//
// Exit status 1 when a reply is not a whole timeline or the extension's resident memory grew
// by more than ALLOWED_GROWTH_KB (default 1024) between the warm-up and the end.
#include <simdjson.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/load/ExtensionConnection.h"
#include "bench/load/TechniqueRewriter.h"
#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"
#include "technique/TechniqueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first list also seeds the suite before the rewriter starts. The texts are repeated in
// isWholeTimeline, so a change here must be made there too, or good replies count as failed.
const std::vector<std::string> kLists = {
    R"([{"id":"a1","text":"A first.","color":"#CDF1FF","url":"tovel-technique-widget://a1"},)"
    R"({"id":"a2","text":"A second.","color":"#CDF1FF","url":"tovel-technique-widget://a2"}])",
    R"([{"id":"b1","text":"B first.","color":"#CDF1FF","url":"tovel-technique-widget://b1"}])",
};

// Index 9, 19, 29 and so on ask for the other widget kind, and odd indexes ask for the medium
// family. Index 4 gives TovelWidgets in systemSmall, index 9 gives EmotionResolverWidget in
// systemMedium. isWholeTimeline repeats the `index % 10 == 9` test, so the two must change
// together.
std::string timelineRequest(long index) {
  const char* kind = index % 10 == 9 ? "EmotionResolverWidget" : "TovelWidgets";
  const char* family = index % 2 ? "systemMedium" : "systemSmall";
  return std::string(R"({"request":"timeline","kind":")") + kind + R"(","family":")" + family +
         R"(","now":null})";
}

// One entry and a reload policy; a technique entry shows one of the written lists' texts.
bool isWholeTimeline(simdjson::dom::parser& parser, const std::string& reply, long index) {
  simdjson::dom::object object;
  // simdjson's get returns an error code, so a true value here means that the reply did not parse
  // or is not an object. What is read out of the reply belongs to the parser and holds only until
  // its next parse.
  if (parser.parse(reply).get_object().get(object)) return false;
  simdjson::dom::array entries;
  simdjson::dom::object policy;
  if (object["entries"].get_array().get(entries) || entries.size() != 1 ||
      object["policy"].get_object().get(policy))
    return false;
  // These indexes asked for the kind that shows no technique, so there is no text to look for.
  if (index % 10 == 9) return true;
  std::string_view view;
  if (entries.at(0)["view"].get_string().get(view)) return false;
  // The rewriter runs unsynchronised with the requests, so any of the lists may be the stored one
  // when a reply is made; one text out of any of them is enough.
  for (const char* text : {"A first.", "A second.", "B first."})
    if (view.find(text) != std::string_view::npos) return true;
  return false;
}

// milliseconds holds one value per request in sending order, warm-up included; the two rss fields
// are in kilobytes.
struct Figures {
  long requests = 0;
  long failed = 0;
  double seconds = 0;
  std::vector<double> milliseconds;
  long rssAfterWarmUp = 0;
  long rssAtEnd = 0;
};

Figures drive(tovel::load::ExtensionConnection& extension, long requests) {
  Figures figures;
  simdjson::dom::parser parser;
  // A tenth of the requests, held between 1 and 100: 500 requests warm up for 50, 5000 for 100.
  const long warmUp = std::min(100L, std::max(1L, requests / 10));
  const auto start = Clock::now();
  for (long i = 0; i < requests; ++i) {
    // Read before request number warmUp goes out, so exactly warmUp requests have been answered by
    // then.
    if (i == warmUp) figures.rssAfterWarmUp = extension.residentKilobytes();
    // Each request's time ends before its reply is checked, while figures.seconds below spans the
    // whole loop, checks included. The printed rate is therefore a little lower than the request
    // times alone would give.
    auto sent = Clock::now();
    std::string reply = extension.exchange(timelineRequest(i));
    figures.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    if (!isWholeTimeline(parser, reply, i)) {
      // All failures are counted, but only the first three are printed, each cut to 200 bytes.
      if (figures.failed++ < 3)
        std::fprintf(stderr, "not a whole timeline: %.200s\n", reply.c_str());
    }
  }
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.rssAtEnd = extension.residentKilobytes();
  figures.requests = requests;
  return figures;
}

// Sorts its own copy, so the caller's order stays. The position is rounded down: with 1000 values,
// 0.99 gives index 989 and 1.0 the last, slowest one. An empty list is not allowed; main's minimum
// of one request ensures that.
double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::size_t(fraction * double(values.size() - 1))];
}

fs::path temporaryGroups() {
  std::string pattern = (fs::temp_directory_path() / "extension-load-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: extension_load EXTENSION REQUESTS [ALLOWED_GROWTH_KB]\n");
    return 2;
  }
  // atol gives 0 for text that is not a number, which becomes one request here.
  const long requests = std::max(1L, std::atol(argv[2]));
  const long allowedGrowth = argc > 3 ? std::atol(argv[3]) : 1024;
  fs::path groups = temporaryGroups();
  int status = 1;
  try {
    auto suite = foundation::UserDefaults::open(tovel::AppGroupIdentifier, groups);
    // Seeded before the extension starts, so that even a request served ahead of the first rewrite
    // finds a technique to show.
    suite->setData(foundation::Data(kLists[0]), tovel::TechniqueStore::kTechniqueDataKey);
    tovel::load::TechniqueRewriter rewriter(groups, kLists);
    Figures figures;
    {
      // The inner scope ends the connection before the rewriter is stopped, so rewriting goes on
      // for as long as requests are sent.
      tovel::load::ExtensionConnection extension(argv[1], groups);
      figures = drive(extension, requests);
    }
    auto rewrites = rewriter.stop();
    long growth = figures.rssAtEnd - figures.rssAfterWarmUp;
    std::printf("requests: %ld in %.2f s, %.0f requests/s\n", figures.requests, figures.seconds,
                double(figures.requests) / figures.seconds);
    std::printf("slowest request: %.2f ms (median %.3f ms, 99th percentile %.3f ms)\n",
                percentile(figures.milliseconds, 1.0), percentile(figures.milliseconds, 0.5),
                percentile(figures.milliseconds, 0.99));
    std::printf("extension memory (RSS): %ld kB after warm-up, %ld kB at the end (%+ld kB)\n",
                figures.rssAfterWarmUp, figures.rssAtEnd, growth);
    std::printf("technique rewrites meanwhile: %ld (%ld failed)\n", rewrites.writes,
                rewrites.failures);
    std::printf("replies that were not a whole timeline: %ld\n", figures.failed);
    // Without a single rewrite the run would not have tested reading under change, so it does not
    // pass. Shrinking memory gives a negative growth and passes.
    bool held = figures.failed == 0 && growth <= allowedGrowth && rewrites.failures == 0 &&
                rewrites.writes > 0;
    status = held ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "extension_load: %s\n", error.what());
  }
  std::error_code ignored;
  fs::remove_all(groups, ignored);
  return status;
}
