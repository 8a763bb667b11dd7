#include "host/plan/PlanRunner.h"

#include <exception>
#include <iterator>
#include <thread>

#include "host/output/DrawingProgress.h"
#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/support/HostError.h"
#include "host/support/WorkPool.h"

namespace host {
namespace {

std::size_t pictureCount(const std::vector<PlannedAsk>& asks) {
  std::size_t count = 0;
  for (const PlannedAsk& ask : asks) count += ask.pictures.size();
  return count;
}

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

  // Asks one launch's extension for each request of its plan and hands the pictures to the
  // drawing threads.
  std::vector<WidgetInfo> ask(const PhoneSettings& launch) {
    std::vector<WidgetInfo> widgets = pool_.widgets(launch, run_.source);
    const std::vector<PlannedAsk> asks = planFor(launch, run_.axes, widgets);
    progress_.expect(pictureCount(asks));
    for (const PlannedAsk& planned : asks) {
      EntriesResponse response = pool_.entries(planned.settings, run_.source);
      if (response.entries.empty()) {
        empty_(planned, response);
        continue;
      }
      auto answer = std::make_shared<const EntriesResponse>(std::move(response));
      const Entry& entry = answer->entries.front();
      std::vector<std::string> ruled = run_.printWarnings
                                           ? entryWarnings(entry, planned.settings)
                                           : warningsFor(std::span(&entry, 1), planned.settings.os);
      for (const PhoneSettings& picture : planned.pictures)
        drawing_.submit([this, picture, widget = planned.widget, answer, ruled] {
          draw(picture, widget, answer, ruled);
        });
    }
    return widgets;
  }

  void finish() {
    drawing_.wait();
    progress_.finish();
  }

 private:
  void draw(const PhoneSettings& settings, const WidgetInfo& widget,
            const std::shared_ptr<const EntriesResponse>& answer,
            const std::vector<std::string>& ruled) {
    const render::RenderRequest request =
        renderRequestFor(host_, widget, settings, answer->entries.front().view, run_.source);
    DrawnPicture drawn{settings, widget, answer, {}, ruled, std::nullopt};
    try {
      drawn.rendering = run_.printWarnings ? drawPicture(request) : render::render(request);
      std::ranges::copy(drawingWarnings(drawn.rendering.result),
                        std::back_inserter(drawn.warnings));
    } catch (const std::exception& error) {
      drawn.error = error.what();
      if (!run_.printWarnings) drawn.error = "cannot draw: " + *drawn.error;
    }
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
  std::vector<std::exception_ptr> failures(launches.size());
  std::vector<std::vector<WidgetInfo>> widgets(launches.size());
  {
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
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return widgets;
}

}  // namespace host
