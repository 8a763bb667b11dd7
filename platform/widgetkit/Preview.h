#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Archive.h"
#include "platform/ui/Environment.h"
#include "platform/ui/View.h"
#include "platform/widgetkit/AnyWidgetConfiguration.h"
#include "platform/widgetkit/Widget.h"
#include "platform/widgetkit_core/Timeline.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace widgetkit {

// What the host learns about a preview before it asks for its entries.
struct PreviewDescriptor {
  std::string name;
  std::vector<WidgetFamily> families;     // in the order the host shows them
  std::optional<std::string> widgetKind;  // the widget shown; none for a view on its own
  bool contentMarginsDisabled = false;

  friend bool operator==(const PreviewDescriptor&, const PreviewDescriptor&) = default;
};

// The entry type of a widget's configuration.
template <Widget W>
using WidgetEntry = typename std::remove_cvref_t<decltype(std::declval<const W&>().body())>::Entry;

// A preview declared in code, as a developer declares one for the phone's canvas: a name, a
// view or a widget, the families to show it in, and for a widget the entries to draw, given by
// hand or taken from a provider's timeline. No widget registers it, and a widget previewed with
// entries of its own never asks its provider. The view, widget and entry types are hidden; the
// preview answers in archived views, as a configuration does.
class Preview {
 public:
  // A view on its own: drawn once in each family, dated when the host asks.
  template <ui::View V>
  static Preview view(std::string name, std::vector<WidgetFamily> families, V view) {
    return Preview({std::move(name), std::move(families), std::nullopt, false},
                   std::make_shared<const ViewHolder<V>>(std::move(view)));
  }

  // A widget showing exactly `entries`, in their order, through its content function.
  template <Widget W>
  static Preview widget(std::string name, std::vector<WidgetFamily> families, const W& widget,
                        std::vector<WidgetEntry<W>> entries) {
    auto configuration = widget.body();
    PreviewDescriptor descriptor =
        widgetDescriptor(std::move(name), std::move(families), configuration);
    return Preview(std::move(descriptor),
                   std::make_shared<const EntriesHolder<decltype(configuration)>>(
                       std::move(configuration), std::move(entries)));
  }

  // A widget showing the entries of a timeline of `provider` (the widget's own or another of
  // the same entry type), asked with the preview context.
  template <Widget W, TimelineProvider P>
  requires std::same_as<typename P::Entry, WidgetEntry<W>>
  static Preview widget(std::string name, std::vector<WidgetFamily> families, const W& widget,
                        P provider) {
    auto configuration = widget.body();
    PreviewDescriptor descriptor =
        widgetDescriptor(std::move(name), std::move(families), configuration);
    return Preview(std::move(descriptor),
                   std::make_shared<const ProviderHolder<decltype(configuration), P>>(
                       std::move(configuration), std::move(provider)));
  }

  // The preview laid out without the host's default margins. Exists from OS 17.0 on, as the
  // configurations' setting does: callers ask the OS version first.
  Preview _contentMarginsDisabled() const {
    Preview copy = *this;
    copy.descriptor_.contentMarginsDisabled = true;
    return copy;
  }

  const PreviewDescriptor& descriptor() const { return descriptor_; }
  bool offers(WidgetFamily family) const {
    return std::ranges::find(descriptor_.families, family) != descriptor_.families.end();
  }

  // The entries to draw in `family`, each view built under that family. Throws ProviderError
  // when a provider returns without a timeline.
  std::vector<ArchivedEntry> entries(WidgetFamily family) const { return holder_->entries(family); }

 private:
  struct Interface {
    virtual ~Interface() = default;
    virtual std::vector<ArchivedEntry> entries(WidgetFamily family) const = 0;
  };

  template <ui::View V>
  static ArchivedEntry archived(const V& view, foundation::Date date, WidgetFamily family) {
    ui::EnvironmentValues environment;
    environment.widgetFamily = family;
    return {date, ui::archive::encode(ui::resolve(view, environment))};
  }

  template <ui::View V>
  struct ViewHolder final : Interface {
    explicit ViewHolder(V v) : view(std::move(v)) {}
    std::vector<ArchivedEntry> entries(WidgetFamily family) const override {
      return {archived(view, foundation::Date(), family)};
    }
    V view;
  };

  template <WidgetConfiguration C, typename Entry>
  static std::vector<ArchivedEntry> drawn(const C& configuration, const std::vector<Entry>& entries,
                                          WidgetFamily family) {
    std::vector<ArchivedEntry> result;
    for (const Entry& entry : entries)
      result.push_back(archived(configuration.content()(entry), entry.date, family));
    return result;
  }

  template <WidgetConfiguration C>
  struct EntriesHolder final : Interface {
    using Entry = typename C::Entry;
    EntriesHolder(C c, std::vector<Entry> e) : configuration(std::move(c)), given(std::move(e)) {}
    std::vector<ArchivedEntry> entries(WidgetFamily family) const override {
      return drawn(configuration, given, family);
    }
    C configuration;
    std::vector<Entry> given;
  };

  template <WidgetConfiguration C, TimelineProvider P>
  struct ProviderHolder final : Interface {
    using Entry = typename C::Entry;
    ProviderHolder(C c, P p) : configuration(std::move(c)), provider(std::move(p)) {}
    std::vector<ArchivedEntry> entries(WidgetFamily family) const override {
      std::optional<Timeline<Entry>> answer;
      provider.getTimeline(TimelineProviderContext{family, true},
                           [&](Timeline<Entry> timeline) { answer = std::move(timeline); });
      if (!answer) throw ProviderError("the provider gave no timeline");
      return drawn(configuration, answer->entries, family);
    }
    C configuration;
    P provider;
  };

  template <WidgetConfiguration C>
  static PreviewDescriptor widgetDescriptor(std::string name, std::vector<WidgetFamily> families,
                                            const C& configuration) {
    return {std::move(name), std::move(families), configuration.descriptor().kind,
            configuration.descriptor().contentMarginsDisabled};
  }

  Preview(PreviewDescriptor descriptor, std::shared_ptr<const Interface> holder)
      : descriptor_(std::move(descriptor)), holder_(std::move(holder)) {}

  PreviewDescriptor descriptor_;
  std::shared_ptr<const Interface> holder_;
};

}  // namespace widgetkit
