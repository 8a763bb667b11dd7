#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "platform/widgetkit_core/WidgetFamily.h"

// Previews declared in code, which only the extension's preview build serves. They are asked
// for over the widgets' own connection: ExtensionClient::previews() lists them and
// ExtensionClient::previewEntries() gives a preview's entries for one family, as the
// `EntriesResponse` a widget's requests give, so whatever draws a widget's entries draws a
// preview's through `asWidget`.
namespace host {

inline constexpr const char* kPreviewBundleName = "TovelWidgetsPreviews.appex";

// The preview build's bundle folder, built beside the shipping bundle `shipping`.
std::filesystem::path previewBundleBeside(const std::filesystem::path& shipping);

// The preview `name` offered in `family`; a UsageError naming what is wrong otherwise.
const PreviewInfo& requirePreview(const std::vector<PreviewInfo>& previews, std::string_view name,
                                  widgetkit::WidgetFamily family);

// A preview as the drawing of widgets sees one: its name as the kind, its families and its
// content margins.
WidgetInfo asWidget(const PreviewInfo& preview);

}  // namespace host
