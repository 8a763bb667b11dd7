#pragma once

#include <filesystem>

#include "host/commands/HostCommand.h"
#include "host/commands/Invocation.h"
#include "host/extension/WidgetSource.h"

namespace host {

struct GalleryOptions {
  std::filesystem::path out;
  WidgetSource source = WidgetSource::widgets;
  bool listFiles = true;  // each picture's file on standard output, before the summary
};

// `widgethost gallery`: every widget in every family in every gallery column (GalleryPage.h)
// into a folder with an index.html grid: the snapshots, and under --read-only the user's
// current timeline too; with previews, the first entry of each preview declared in code. A
// picture the same as its left neighbour is kept once. Without a seed it draws with
// kDefaultSeed, so that every run draws the same pictures. A request answered with no entry
// gets a card that says why; a picture that cannot be drawn too, and the command fails once
// the page is written.
void gallery(const Invocation& invocation, const GalleryOptions& gallery);

struct GalleryCommand {
  OutputOptions output;
  std::string out;
  bool previews = false;
  bool verbose = false;

  void declare(cli::Options& options);
  cli::ExitStatus run(HostContext& context) const;
};

}  // namespace host
