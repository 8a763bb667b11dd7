#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/extension/WidgetSource.h"
#include "host/preview/PreviewExtensions.h"
#include "host/preview/PreviewFrame.h"
#include "platform/foundation/Locale.h"

namespace host::preview {

// The settings of the phone a widget is shown in side by side, as the IDE's canvas shows a
// preview's variants: each under its name in the settings table.
inline constexpr std::string_view kVariantSettings[] = {"appearance", "textSize", "locale"};
// The locales offered at first: a language of long words, one of each right-to-left script and
// one without spaces, besides English.
inline constexpr std::string_view kVariantLocales = "en de ar he ja";
inline constexpr std::size_t kMaximumVariantLocales = 8;

struct VariantAsk {
  WidgetSource source = WidgetSource::widgets;
  std::string kind;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::string setting;                      // one of kVariantSettings
  std::vector<foundation::Locale> locales;  // for "locale"
};

// One variant: the setting's value that makes it one, and the widget's first entry drawn in it.
struct PreviewVariant {
  std::string value;
  PreviewPicture picture;
};

struct PreviewVariants {
  std::vector<PreviewVariant> variants;  // in the order of the setting's values
  std::string error;                     // the extension failed: no variants
};

// The widget (or preview) of the ask in every value of its setting (every appearance, every
// text size, or each of its locales), the rest as `settings` say, drawn as one plan. A
// UsageError for a setting that is no variant, too many locales, or a widget or family the
// bundle lacks.
PreviewVariants drawVariants(PreviewExtensions& extensions, const PhoneSettings& settings,
                             const VariantAsk& ask, const std::filesystem::path& scratch);

}  // namespace host::preview
