/*
 * Answers the widget host with calming tools: a fixed one for the placeholder and the snapshot,
 * and a randomly drawn one for a timeline. A timeline carries a single entry and a policy that
 * asks for the next one a few hours later. Each answer goes to the completion within the call
 * itself.
 */
#include "calming_tool/EmotionResolverProvider.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/SystemRandom.h"

namespace tovel {
namespace {

constexpr int kReloadHours = 3;

Tools randomTool() {
  const auto& tools = Tools::allCases();
  return tools[foundation::systemRandom::uniformIndex(tools.size())];
}

// Three hours after `now`; when the calendar has no such date, whatever the clock says now.
foundation::Date reloadDate(foundation::Date now) {
  auto later = foundation::Calendar::current().date(foundation::Calendar::Component::hour,
                                                    kReloadHours, now, false);
  return later ? *later : foundation::Date();
}

}  // namespace

EmotionResolverProvider::Entry EmotionResolverProvider::placeholder(
    const widgetkit::TimelineProviderContext&) const {
  return Entry{foundation::Date(), Tools::takeABreath};
}

void EmotionResolverProvider::getSnapshot(const widgetkit::TimelineProviderContext& context,
                                          const widgetkit::Completion<Entry>& completion) const {
  completion(placeholder(context));
}

void EmotionResolverProvider::getTimeline(
    const widgetkit::TimelineProviderContext&,
    const widgetkit::Completion<widgetkit::Timeline<Entry>>& completion) const {
  // The clock is read once for both the entry and the reload, so the hours are counted from the
  // very moment the entry is dated.
  const foundation::Date now;
  Entry entry{now, randomTool()};
  auto policy = widgetkit::TimelineReloadPolicy::after(reloadDate(now));
  completion(widgetkit::Timeline<Entry>{{entry}, policy});
}

}  // namespace tovel
