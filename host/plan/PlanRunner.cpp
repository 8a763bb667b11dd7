/*
 * Runs a picture plan: asks extensions for entries and draws pictures of the answers on a pool of
 * threads. runPlan gives each launch a thread of its own, on which the runner collects all answers
 * of that launch before it queues a drawing. Each drawing renders one entry and hands the picture,
 * or the reason it failed, to the sink from its drawing thread. The asking threads are joined
 * first, the queue is then drained, and only after that is a launch's failure rethrown.
 */
#include "host/plan/PlanRunner.h"

#include <exception>
#include <iterator>
#include <map>
#include <thread>

#include "host/output/DrawingProgress.h"
#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/support/HostError.h"
#include "host/support/WorkPool.h"

namespace host {
namespace {

// The plan's own choice: each picture of the ask, drawn from the first entry.
std::vector<PlannedPicture> firstEntryPictures(const PlannedAsk& ask) {
  std::vector<PlannedPicture> pictures;
  for (const PhoneSettings& picture : ask.pictures) pictures.push_back({0, picture, false});
  return pictures;
}

// An answer with entries, and what is drawn of it.
struct Answered {
  WidgetInfo widget;
  std::shared_ptr<const EntriesResponse> response;
  std::vector<PlannedPicture> pictures;
  // The rule warnings of each entry drawn, by its index.
  std::map<std::size_t, std::vector<std::string>> ruled;
};

class Runner {
 public:
  Runner(ExtensionPool& pool, const HostOptions& host, const PlanRun& run, const PictureSink& each,
         const EmptyAnswer& empty, std::size_t launches)
      : pool_(pool),
        host_(host),
        run_(run),
        each_(each),
        empty_(empty),
        progress_(run.label, launches),
        drawing_(run.threads ? run.threads : WorkPool::defaultThreadCount()) {}

  // Asks one launch's extension for each request of its plan, then hands the pictures chosen
  // of the answers to the drawing threads.
  std::vector<WidgetInfo> ask(const PhoneSettings& launch) {
    std::vector<WidgetInfo> widgets = pool_.widgets(launch, run_.source);
    std::vector<Answered> answers;
    for (const PlannedAsk& planned : planFor(launch, run_.axes, widgets)) {
      EntriesResponse response = pool_.entries(planned.settings, run_.source);
      if (response.entries.empty()) {
        empty_(planned, response);
        continue;
      }
      answers.push_back(answered(planned, std::move(response)));
    }
    // The total goes to the progress line before the first job is queued: two answers with 3 and 1
    // pictures expect 4. An exception earlier in this method leaves the launch with nothing
    // queued.
    std::size_t count = 0;
    for (const Answered& answer : answers) count += answer.pictures.size();
    progress_.expect(count);
    for (const Answered& answer : answers)
      for (const PlannedPicture& picture : answer.pictures)
        drawing_.submit(
            [this, picture, widget = answer.widget, response = answer.response,
             ruled = answer.ruled.at(picture.entry)] { draw(picture, widget, response, ruled); });
    return widgets;
  }

  void finish() {
    drawing_.wait();
    progress_.finish();
  }

 private:
  Answered answered(const PlannedAsk& planned, EntriesResponse response) {
    Answered answer{
        planned.widget, std::make_shared<const EntriesResponse>(std::move(response)), {}, {}};
    answer.pictures =
        run_.choose ? run_.choose(planned, *answer.response) : firstEntryPictures(planned);
    // Warnings are worked out once per entry: pictures of entries 0, 0 and 2 leave keys 0 and 2,
    // which ask relies on when it looks them up. An index past the entries throws here, on the
    // asking thread.
    for (const PlannedPicture& picture : answer.pictures) {
      if (answer.ruled.contains(picture.entry)) continue;
      const Entry& entry = answer.response->entries.at(picture.entry);
      answer.ruled[picture.entry] = run_.printWarnings
                                        ? entryWarnings(entry, planned.settings)
                                        : warningsFor(std::span(&entry, 1), planned.settings.os);
    }
    return answer;
  }

  void draw(const PlannedPicture& planned, const WidgetInfo& widget,
            const std::shared_ptr<const EntriesResponse>& answer,
            const std::vector<std::string>& ruled) {
    const PhoneSettings& settings = planned.settings;
    render::RenderRequest request = renderRequestFor(
        host_, widget, settings, answer->entries.at(planned.entry).view, run_.source);
    request.backdrops = planned.backdrops;
    DrawnPicture drawn{settings, widget, answer, planned.entry, {}, ruled, std::nullopt};
    try {
      drawn.rendering = run_.printWarnings ? drawPicture(request) : render::render(request);
      std::ranges::copy(drawingWarnings(drawn.rendering.result),
                        std::back_inserter(drawn.warnings));
    } catch (const std::exception& error) {
      // A failure is kept as text, so the picture still reaches the sink and the progress count.
      drawn.error = error.what();
      if (!run_.printWarnings) drawn.error = "cannot draw: " + *drawn.error;
    }
    // With several drawing threads the sink can run on more than one at a time.
    progress_.pictureDone(each_(std::move(drawn)));
  }

  ExtensionPool& pool_;
  const HostOptions& host_;
  const PlanRun& run_;
  const PictureSink& each_;
  const EmptyAnswer& empty_;
  DrawingProgress progress_;
  WorkPool drawing_;
};

}  // namespace

const render::Rendering& DrawnPicture::drawnOrThrow() const {
  if (error) throw HostError(*error);
  return rendering;
}

std::vector<std::vector<WidgetInfo>> runPlan(ExtensionPool& pool, const HostOptions& host,
                                             const PlanRun& run, const PictureSink& each,
                                             const EmptyAnswer& empty) {
  const std::vector<PhoneSettings> launches = launchesOf(run.base, run.axes);
  Runner runner(pool, host, run, each, empty, launches.size());
  // One slot per launch, written by that launch's thread alone, so no lock is needed.
  std::vector<std::exception_ptr> failures(launches.size());
  std::vector<std::vector<WidgetInfo>> widgets(launches.size());
  {
    // Leaving this block joins the threads, so no job can be submitted after finish starts to
    // wait.
    std::vector<std::jthread> asking;
    for (std::size_t index = 0; index < launches.size(); ++index)
      asking.emplace_back([&, index] {
        try {
          widgets[index] = runner.ask(launches[index]);
        } catch (...) {
          failures[index] = std::current_exception();
        }
      });
  }
  runner.finish();
  // The order is that of the launches, not of time: if launches 2 and 0 both fail, 0's exception
  // is thrown.
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return widgets;
}

}  // namespace host
