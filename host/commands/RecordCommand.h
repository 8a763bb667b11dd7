#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/commands/ScreenshotSet.h"
#include "host/extension/WidgetSource.h"

namespace host {

struct RecordOptions {
  std::filesystem::path folder;
  // What record's options list of each axis (ScreenshotSet.h kSetAxes).
  AxisValues axes;
  WidgetSource source = WidgetSource::widgets;
};

// `widgethost record DIR`: the screenshot set (ScreenshotSet.h) drawn into the folder with its
// manifest, in the settings' request and tint and in every value of each axis, with their seed
// and clock or the set's own.
void record(const Invocation& invocation, const RecordOptions& record);

// `widgethost record DIR --only NAME,...`: the set in the folder drawn again as its manifest
// says, and only the pictures of those files replaced, their rows with them; a named picture
// the set no longer draws leaves it, one it has not recorded joins it.
void recordOnly(const HostContext& context, const std::filesystem::path& folder,
                const std::vector<std::string>& files, OutputForm form);

struct RecordCommand {
  SettingOptions settings;
  OutputOptions output;
  std::string folder;
  std::vector<std::string> axes = std::vector<std::string>(std::size(kSetAxes));
  std::string only;
  bool previews = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
