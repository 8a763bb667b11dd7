#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"

namespace host {

struct RenderOptions {
  std::filesystem::path out;  // "-": standard output
  // A preview declared in code to draw instead of the settings' widget, and which of its
  // entries, counted from 1.
  std::optional<std::string> preview;
  std::size_t entry = 1;
};

// `widgethost render`: one entry of a widget (the first of the settings' request) or of a
// preview, drawn into a PNG file, with a line or a JSON report of what was drawn.
void renderPicture(const Invocation& invocation, const RenderOptions& render);

struct RenderCommand {
  SettingOptions settings;
  OutputOptions output;
  std::string out;
  std::optional<std::string> preview;
  int entry = 1;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
