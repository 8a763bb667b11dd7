/*
 * Hides the concrete types of a widget configuration behind a virtual interface, so that different
 * widgets fit in one vector. A call goes through the shared holder to the configuration's provider
 * for entries; archived() then builds each entry's view with the content function, resolves it
 * under an environment for the family and encodes it as text. A placeholder is returned directly,
 * while snapshots and timelines arrive through a completion.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Archive.h"
#include "platform/ui/Environment.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/View.h"
#include "platform/widgetkit/StaticConfiguration.h"
#include "platform/widgetkit_core/Timeline.h"

namespace widgetkit {

// An entry as the host receives it: its date and its view, built for one family and archived.
struct ArchivedEntry {
  foundation::Date date;
  std::string view;
};

// The entries stand in the order the provider gave them. A timeline without entries still carries
// its policy.
struct ArchivedTimeline {
  std::vector<ArchivedEntry> entries;
  TimelineReloadPolicy policy;
};

// Thrown when a provider returns without calling its completion.
struct ProviderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Any widget configuration, its provider and entry types hidden, answering in archived views.
class AnyWidgetConfiguration {
 public:
  template <WidgetConfiguration C>
  explicit AnyWidgetConfiguration(C configuration)
      : holder_(std::make_shared<const Holder<C>>(std::move(configuration))) {}

  // The reference points into the shared holder, so it stays valid as long as some copy of this
  // object does.
  const WidgetDescriptor& descriptor() const { return holder_->descriptor(); }
  ArchivedEntry placeholder(WidgetFamily family) const { return holder_->placeholder(family); }
  ArchivedEntry snapshot(WidgetFamily family) const { return holder_->snapshot(family); }
  ArchivedTimeline timeline(WidgetFamily family) const { return holder_->timeline(family); }

 private:
  struct Interface {
    virtual ~Interface() = default;
    virtual const WidgetDescriptor& descriptor() const = 0;
    virtual ArchivedEntry placeholder(WidgetFamily family) const = 0;
    virtual ArchivedEntry snapshot(WidgetFamily family) const = 0;
    virtual ArchivedTimeline timeline(WidgetFamily family) const = 0;
  };

  template <WidgetConfiguration C>
  struct Holder final : Interface {
    explicit Holder(C c) : configuration(std::move(c)) {}

    const WidgetDescriptor& descriptor() const override { return configuration.descriptor(); }

    ArchivedEntry placeholder(WidgetFamily family) const override {
      return archived(configuration.provider().placeholder(context(family)), family);
    }

    ArchivedEntry snapshot(WidgetFamily family) const override {
      using Entry = typename C::Entry;
      // The completion writes to this local by reference, so the provider has to call it before
      // getSnapshot returns and must not keep it for later. If it is called more than once, the
      // last answer wins.
      std::optional<Entry> answer;
      configuration.provider().getSnapshot(context(family),
                                           [&](Entry e) { answer = std::move(e); });
      if (!answer) throw ProviderError("the provider gave no snapshot");
      return archived(*answer, family);
    }

    ArchivedTimeline timeline(WidgetFamily family) const override {
      using Entry = typename C::Entry;
      // As with the snapshot, the completion has to run before getTimeline returns, because it
      // refers to this local.
      std::optional<Timeline<Entry>> answer;
      configuration.provider().getTimeline(context(family),
                                           [&](Timeline<Entry> t) { answer = std::move(t); });
      if (!answer) throw ProviderError("the provider gave no timeline");
      ArchivedTimeline result{{}, answer->policy};
      for (const Entry& entry : answer->entries) result.entries.push_back(archived(entry, family));
      return result;
    }

    // The host's requests pass false here, where a Preview asks its provider with true.
    static TimelineProviderContext context(WidgetFamily family) {
      return TimelineProviderContext{family, false};
    }

    // The view is built under the family the host draws in and the user's locale, then
    // archived for the wire.
    template <typename Entry>
    ArchivedEntry archived(const Entry& entry, WidgetFamily family) const {
      ui::EnvironmentValues environment;
      environment.widgetFamily = family;
      environment.locale = foundation::locale::current();
      // Has to come after the locale is set, since the direction is derived from it.
      environment.layoutDirection = ui::layoutDirection(environment.locale);
      auto view = configuration.content()(entry);
      return {entry.date, ui::archive::encode(ui::resolve(view, environment))};
    }

    C configuration;
  };

  // Copies of this object share one const holder, so copying does not copy the configuration or
  // its provider.
  std::shared_ptr<const Interface> holder_;
};

}  // namespace widgetkit
