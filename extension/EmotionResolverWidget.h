#pragma once

#include <string>

#include "calming_tool/EmotionResolverEntry.h"
#include "calming_tool/EmotionResolverProvider.h"
#include "calming_tool/EmotionResolverWidgetView.h"
#include "platform/widgetkit/StaticConfiguration.h"

namespace tovel {

// The calming-tool widget, offered as "Technique widget": the artwork of a calming tool drawn
// at random, opening the app on that tool when tapped.
struct EmotionResolverWidget {
  using Configuration =
      widgetkit::StaticConfiguration<EmotionResolverProvider,
                                     EmotionResolverWidgetView (*)(const EmotionResolverEntry&)>;

  const std::string kind;

  EmotionResolverWidget() : kind("EmotionResolverWidget") {}

  Configuration body() const;

  static EmotionResolverWidgetView content(const EmotionResolverEntry& entry);
};

}  // namespace tovel
