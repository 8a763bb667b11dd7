/*
 * Draws one widget once per value of a single setting, all in one plan run. The ask becomes plan
 * axes, and the run reports through two callbacks, one for drawn pictures and one for asks without
 * an entry; both store a variant with its rank under a mutex. Sorting by rank afterwards makes the
 * result independent of the order in which drawings finish.
 */
#include "host/preview/PreviewVariants.h"

#include <algorithm>
#include <mutex>

#include "host/output/PictureNotes.h"
#include "host/plan/PlanRunner.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

template <names::NamedEnum E>
std::vector<E> everyValue() {
  // E{} only selects the table by its type; the table's order becomes the order of the variants.
  std::vector<E> values;
  for (const auto& entry : nameTable(E{})) values.push_back(entry.value);
  return values;
}

PlanAxes axesOf(const VariantAsk& ask) {
  PlanAxes axes;
  axes.kinds = {ask.kind};
  axes.families = {ask.family};
  if (ask.setting == "appearance") {
    axes.appearances = everyValue<ui::ColorScheme>();
  } else if (ask.setting == "textSize") {
    axes.textSizes = everyValue<ui::ContentSizeCategory>();
  } else if (ask.setting == "locale") {
    // Locales have no table to take values from, so an empty list is refused too: 1 to 8 pass, 0
    // and 9 throw.
    if (ask.locales.empty() || ask.locales.size() > kMaximumVariantLocales)
      throw UsageError("locales: from 1 to " + std::to_string(kMaximumVariantLocales));
    axes.locales = ask.locales;
  } else {
    throw UsageError("vary: appearance, textSize or locale, not \"" + ask.setting + "\"");
  }
  return axes;
}

PreviewPicture failed(std::string error) {
  PreviewPicture picture;
  picture.error = std::move(error);
  return picture;
}

// The variants as they come from the drawing threads, each with its place in the order asked.
struct Drawn {
  std::mutex mutex;
  std::vector<std::pair<std::size_t, PreviewVariant>> variants;
};

// Where the variant's value stands among those asked for.
std::size_t orderOf(const PlanAxes& axes, const PhoneSettings& settings) {
  const auto at = [](const auto& values, const auto& value) {
    return std::size_t(std::ranges::find(values, value) - values.begin());
  };
  // An empty axis adds 0, so the sum is the index on the varied one: for locales "en de ar", de
  // gives 0 + 0 + 1 = 1.
  return at(axes.appearances, settings.appearance) + at(axes.textSizes, settings.textSize) +
         at(axes.locales, settings.locale);
}

}  // namespace

PreviewVariants drawVariants(PreviewExtensions& extensions, const PhoneSettings& settings,
                             const VariantAsk& ask, const fs::path& scratch) {
  // Outside the try below, so a UsageError from axesOf reaches the caller instead of ending up in
  // variants.error.
  PlanRun run{ask.source, settings, axesOf(ask), "", 0, false, {}};
  run.base.request = EntryRequest::timeline;
  const Setting& varied = *settingNamed(ask.setting);
  Drawn drawn;
  const auto keep = [&](const PhoneSettings& shown, PreviewPicture picture) {
    PreviewVariant variant{varied.text(shown).value_or(""), std::move(picture)};
    std::lock_guard lock(drawn.mutex);
    drawn.variants.emplace_back(orderOf(run.axes, shown), std::move(variant));
  };
  PreviewVariants variants;
  try {
    const auto widgets = runPlan(
        extensions.pool(), extensions.host(), run,
        [&](DrawnPicture picture) -> std::optional<std::string> {
          keep(picture.settings, picture.error
                                     ? failed(*picture.error)
                                     : shownPicture(picture.entry(), picture.settings,
                                                    picture.rendering, picture.warnings, scratch));
          return std::nullopt;
        },
        [&](const PlannedAsk& ask, const EntriesResponse& response) {
          // This ask is the plan's, hiding the function's own; each picture it should have given
          // still gets a variant, holding the reason.
          for (const PhoneSettings& shown : ask.pictures)
            keep(shown, failed(noEntryReason(shown.request, response.standardOutput)));
        });
    requireWidget(widgets.front(), ask.kind, ask.family);
  } catch (const HostError& error) {
    // Variants already drawn are dropped here: the caller gets the error and an empty list.
    variants.error = error.what();
    return variants;
  }
  // Compares ranks alone. A locale asked for twice ranks both times at its first place, and the
  // order within such a tie is unspecified.
  std::ranges::sort(drawn.variants, {}, &std::pair<std::size_t, PreviewVariant>::first);
  for (auto& [order, variant] : drawn.variants) variants.variants.push_back(std::move(variant));
  return variants;
}

}  // namespace host::preview
