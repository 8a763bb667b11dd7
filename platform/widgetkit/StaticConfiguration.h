#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Availability.h"
#include "platform/widgetkit/LocalizedStringKey.h"
#include "platform/widgetkit/WidgetDescriptor.h"
#include "platform/widgetkit_core/Timeline.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace widgetkit {

inline constexpr ui::Availability kContentMarginsDisabledAvailability{"_contentMarginsDisabled()",
                                                                      {17, 0, 0}};

// A widget whose content the user does not configure: a kind, the provider that answers the
// host for it, and the function that turns each of the provider's entries into a view. Every
// modifier returns a new configuration and leaves the receiver as it was.
template <TimelineProvider Provider, typename Content>
requires std::invocable<const Content&, const typename Provider::Entry&>
class StaticConfiguration {
 public:
  using Entry = typename Provider::Entry;

  StaticConfiguration(std::string kind, Provider provider, Content content)
      : provider_(std::move(provider)), content_(std::move(content)) {
    descriptor_.kind = std::move(kind);
  }

  StaticConfiguration configurationDisplayName(LocalizedStringKey name) const {
    return with([&](WidgetDescriptor& d) { d.displayName = std::move(name); });
  }
  StaticConfiguration description(LocalizedStringKey text) const {
    return with([&](WidgetDescriptor& d) { d.description = std::move(text); });
  }
  // The families in the order the host offers them.
  StaticConfiguration supportedFamilies(std::vector<WidgetFamily> families) const {
    return with([&](WidgetDescriptor& d) { d.supportedFamilies = std::move(families); });
  }
  // Lays the content out without the host's default margins. Exists from OS 17.0 on: callers
  // ask the OS version first.
  StaticConfiguration _contentMarginsDisabled() const {
    ui::requireAvailable(kContentMarginsDisabledAvailability);
    return with([](WidgetDescriptor& d) { d.contentMarginsDisabled = true; });
  }

  const WidgetDescriptor& descriptor() const { return descriptor_; }
  const Provider& provider() const { return provider_; }
  const Content& content() const { return content_; }

 private:
  template <typename Change>
  StaticConfiguration with(Change change) const {
    StaticConfiguration copy = *this;
    change(copy.descriptor_);
    return copy;
  }

  WidgetDescriptor descriptor_;
  Provider provider_;
  Content content_;
};

template <typename C>
concept WidgetConfiguration = requires(const C& configuration) {
  { configuration.descriptor() } -> std::convertible_to<const WidgetDescriptor&>;
  configuration.provider();
  configuration.content();
};

}  // namespace widgetkit
