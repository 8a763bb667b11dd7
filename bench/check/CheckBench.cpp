// `widgethost check` across the matrix on 1, 2, 4 and all cores, beside its ideal: one render's
// cost times the pictures it draws, over the cores. One render's cost is the mean of a uniform
// sample of the matrix's pictures drawn one after another on one thread, the drawing call and
// nothing else; the check adds to it the extension's answers, the rules and the grouping.
//
//   bench_check          a reduced matrix (one device, two text sizes, one locale), for ctest
//   bench_check --full   the whole matrix
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench/support/TemporaryGroups.h"
#include "host/check/CheckRun.h"
#include "host/check/HardTexts.h"
#include "host/extension/ExtensionPool.h"
#include "host/extension/PreviewBuild.h"
#include "host/render/Drawing.h"
#include "host/rules/PhoneRules.h"
#include "host/support/WorkPool.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kTechniques = R"([
  {"id":"1","text":"I am allowed to take up space.","color":"#CDF1FF","url":"tovel-technique-widget://1"},
  {"id":"2","text":"When my shoulders tense, then I drop them.","color":"#CDF1FF","url":"tovel-technique-widget://2"},
  {"id":"3","text":"If I notice signs of anger, then I take a deep breath.","color":"#CDF1FF","url":"tovel-technique-widget://3"}])";

constexpr const char* kReduced = "device=375x667 textSize=large,accessibility3 locale=ar";
// Every this many pictures of the matrix, one is drawn for the floor.
constexpr std::size_t kSampleEvery = 13;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

host::check::CheckRequest requestFor(const std::filesystem::path& groups, bool full) {
  host::check::CheckRequest request;
  request.host.extensionDirectory = TOVEL_APPEX_DIR;
  request.host.groupsDirectory = groups;
  request.base.readOnly = true;
  request.base.seed = 1;
  request.base.now = foundation::Date::fromISO8601("2026-06-15T09:00:00Z");
  request.previews = request.host;
  request.previews->extensionDirectory = host::previewBundleBeside(TOVEL_APPEX_DIR);
  host::ExtensionPool pool(request.host);
  request.matrix = host::check::fullMatrix(pool.widgets(request.base).front().localizations);
  pool.finish();
  if (!full) host::check::narrow(request.matrix, kReduced);
  request.texts = host::check::suiteTexts(groups);
  for (auto& text : host::check::builtInTexts()) request.texts.push_back(std::move(text));
  for (const auto& text : request.texts) request.matrix.texts.push_back(text.name);
  return request;
}

// Every kSampleEvery-th picture the check drew: each of its drawings in every mode, tint,
// device, appearance and text size of the matrix its OS shows, as the plan draws an entry.
std::vector<host::render::RenderRequest> sampleOf(const host::check::CheckOutcome& outcome,
                                                  const host::check::CheckMatrix& matrix) {
  std::vector<host::render::RenderRequest> sample;
  std::size_t seen = 0;
  for (std::size_t drawing = 0; drawing < outcome.drawings(); ++drawing) {
    const host::PhoneSettings asked = outcome.drawingRequest(drawing, {}).settings;
    host::PhoneSettings picture;
    for (host::RenderMode mode : matrix.modes) {
      if (mode == host::RenderMode::accented && !host::hasAccentedMode(asked.os)) continue;
      picture.mode = mode;
      for (host::Color tint :
           mode == host::RenderMode::accented ? matrix.tints : std::vector{host::kWhite})
        for (const host::DeviceProfile& device : matrix.devices)
          for (ui::ColorScheme appearance : matrix.appearances)
            for (ui::ContentSizeCategory size : matrix.textSizes) {
              picture.tint = tint;
              picture.device = device;
              picture.appearance = appearance;
              picture.textSize = size;
              if (seen++ % kSampleEvery == 0)
                sample.push_back(outcome.drawingRequest(drawing, picture));
            }
    }
  }
  return sample;
}

// The median of three passes over the sample, after one that warms the fonts and caches.
double secondsPerRender(const std::vector<host::render::RenderRequest>& sample) {
  std::vector<double> passes;
  for (int pass = 0; pass < 4; ++pass) {
    const auto start = Clock::now();
    for (const auto& request : sample) host::render::render(request);
    if (pass > 0) passes.push_back(secondsSince(start) / double(sample.size()));
  }
  std::ranges::sort(passes);
  return passes[passes.size() / 2];
}

struct Timed {
  double seconds = 0;
  std::size_t drawn = 0;
  std::size_t checked = 0;
};

Timed timedCheck(const host::check::CheckRequest& request) {
  const auto start = Clock::now();
  const host::check::CheckOutcome outcome = host::check::runCheck(request);
  return {secondsSince(start), outcome.drawn, outcome.checked};
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = argc > 1 && std::string(argv[1]) == "--full";
  const bench::TemporaryGroups groups("check", kTechniques);
  host::check::CheckRequest request = requestFor(groups.folder(), full);
  const std::size_t all = host::WorkPool::defaultThreadCount();
  // Once untimed, keeping the drawings to sample the floor from; the files and the extension
  // are warm for the runs that follow.
  request.keepPictures = true;
  const host::check::CheckOutcome kept = host::check::runCheck(request);
  request.keepPictures = false;
  const auto sample = sampleOf(kept, request.matrix);
  const double perRender = secondsPerRender(sample);
  std::printf("%s matrix: %zu pictures drawn for %zu of the matrix\n", full ? "whole" : "reduced",
              kept.drawn, kept.checked);
  std::printf("one render: %.2f ms, the mean of %zu of those pictures drawn one after another\n",
              perRender * 1000, sample.size());
  std::printf("cores  seconds  pictures/s  ideal s  / ideal\n");
  double lastRatio = 0;
  for (const std::size_t cores : std::set<std::size_t>{1, 2, 4, all}) {
    if (cores > all) continue;
    request.threads = cores;
    const Timed timed = timedCheck(request);
    const double ideal = perRender * double(timed.drawn) / double(cores);
    lastRatio = timed.seconds / ideal;
    std::printf("%5zu  %7.2f  %10.0f  %7.2f  %7.2f\n", cores, timed.seconds,
                double(timed.drawn) / timed.seconds, ideal, lastRatio);
  }
  std::printf("on all %zu cores: %.2f of the ideal (goal: at most 1.2)\n", all, lastRatio);
  return 0;
}
