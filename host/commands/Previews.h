#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/commands/Commands.h"
#include "host/commands/Drawing.h"
#include "host/extension/ExtensionClient.h"
#include "host/extension/PreviewBuild.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

struct PreviewRenderOptions {
  std::string name;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::size_t entry = 1;  // counted from 1, in the preview's order
  RenderMode mode = RenderMode::fullColor;
  std::filesystem::path out;
  Color tint = kWhite;  // the accent color of the tinted home screen
};

// `widgethost previews` and `widgethost render --preview`. Failures are thrown as UsageError or
// HostError.
void listPreviews(const GlobalOptions& options, OutputForm form);
void renderPreview(const GlobalOptions& options, const PreviewRenderOptions& render,
                   OutputForm form = OutputForm::text);

}  // namespace host
