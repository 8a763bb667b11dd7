#include "extension/TovelWidgetsPreviews.h"

#include "calming_tool/Tools.h"
#include "extension/EmotionResolverWidget.h"
#include "extension/TovelWidgets.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ProcessInfo.h"
#include "sos/SOSWidget.h"
#include "sos/SOSWidgetNoText.h"

namespace tovel {
namespace {

using widgetkit::Preview;
using widgetkit::WidgetFamily;

const std::vector<WidgetFamily> kFamilies{WidgetFamily::systemSmall, WidgetFamily::systemMedium};

// A text longer than either family has room for, and the shortest a technique sensibly is.
const WidgetTechnique kLongestText{
    "preview-longest",
    "If I notice signs of anger, then I take a conscious, deep breath, feel both feet on the "
    "floor, name three blue things around me, and remind myself that this feeling will pass as "
    "every feeling before it has.",
    "#CDF1FF", "tovel-technique-widget://preview-longest"};
const WidgetTechnique kShortestText{"preview-shortest", "Breathe.", "#CDF1FF",
                                    "tovel-technique-widget://preview-shortest"};

constexpr std::int64_t kFirstBackground = 1;
constexpr std::int64_t kLastBackground = 9;

// The SOS views are meant to fill the widget, as the bundle's widgets do: without the default
// margins wherever the OS has that setting.
Preview fullBleedIfAvailable(Preview preview) {
  if (foundation::processInfo::isOperatingSystemAtLeast({17, 0, 0}))
    return preview._contentMarginsDisabled();
  return preview;
}

// Both texts on the first background, then the app's own sample on every background in turn.
std::vector<SimpleEntry> techniqueEntries() {
  const foundation::Date now;
  std::vector<SimpleEntry> entries{{now, kLongestText, kFirstBackground},
                                   {now, kShortestText, kFirstBackground}};
  for (std::int64_t index = kFirstBackground; index <= kLastBackground; ++index)
    entries.push_back({now, WidgetTechnique::previewData, index});
  return entries;
}

std::vector<EmotionResolverEntry> toolEntries() {
  const foundation::Date now;
  std::vector<EmotionResolverEntry> entries;
  for (Tools tool : Tools::allCases()) entries.push_back({now, tool});
  return entries;
}

}  // namespace

std::vector<Preview> tovelWidgetsPreviews() {
  return {fullBleedIfAvailable(Preview::view("SOSWidget", kFamilies, SOSWidget())),
          fullBleedIfAvailable(Preview::view("SOSWidgetNoText", kFamilies, SOSWidgetNoText())),
          Preview::widget("TovelWidgets-samples", kFamilies, TovelWidgets(), techniqueEntries()),
          Preview::widget("EmotionResolverWidget-tools", kFamilies, EmotionResolverWidget(),
                          toolEntries())};
}

}  // namespace tovel
