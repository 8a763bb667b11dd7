/*
 * Leaves at most one footer note, at the first widget whose reported language differs from the
 * locale's.
 */
#include "host/extension/LanguageFallback.h"

#include "host/support/RunFooter.h"

namespace host {

void noteLanguageFallback(const foundation::Locale& locale,
                          const std::vector<WidgetInfo>& widgets) {
  for (const WidgetInfo& widget : widgets) {
    // A widget reporting no language is skipped, and either the full identifier or the bare
    // language code counts as a match.
    if (!widget.language || *widget.language == locale.identifier() ||
        *widget.language == locale.languageCode())
      continue;
    footer::note("the bundle has no translations for the locale " + locale.identifier() +
                 ": the phone shows its widgets in " + *widget.language);
    return;
  }
}

}  // namespace host
