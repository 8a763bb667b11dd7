#pragma once

#include <vector>

#include "host/extension/ExtensionClient.h"
#include "platform/foundation/Locale.h"

namespace host {

// A locale the bundle has no translations for is the user's choice all the same: the phone shows
// the widgets in the language it falls back to. When the widgets listed under `locale` are in
// another language than it asks for, the run's footer names the one they are in.
void noteLanguageFallback(const foundation::Locale& locale, const std::vector<WidgetInfo>& widgets);

}  // namespace host
