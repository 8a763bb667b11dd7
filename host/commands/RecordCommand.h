#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/extension/WidgetSource.h"

namespace host {

struct RecordOptions {
  std::filesystem::path folder;
  // Device names; "all" for every profile. Empty: the settings' device.
  std::vector<std::string> devices;
  WidgetSource source = WidgetSource::widgets;
};

// `widgethost record DIR`: the screenshot set (ScreenshotSet.h) drawn into the folder with its
// manifest, in the settings' request, locale, appearance, text size and tint, with their seed
// and clock or the set's own.
void record(const Invocation& invocation, const RecordOptions& record);

struct RecordCommand {
  SettingOptions settings;
  OutputOptions output;
  std::string folder;
  std::string devices;
  bool previews = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
