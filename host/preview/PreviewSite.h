#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/extension/HostOptions.h"
#include "host/preview/ChangeWatcher.h"
#include "host/preview/LivePreview.h"
#include "host/preview/LivePreviewServer.h"
#include "host/preview/PictureStore.h"
#include "host/preview/PreviewExtensions.h"
#include "host/preview/SuiteFiles.h"
#include "host/settings/PhoneSettings.h"

namespace host::preview {

// A private folder for the pictures in passing, gone when the preview is.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the live page's server answers: the page's own files and the controls' choices on GET,
// each drawing on POST (the widgets and the previews declared in code with their timelines, a
// simulated span, a widget's variants) and the pictures it drew by their links; and when the
// page is to draw again. The extension draws under the command line's settings unless the page
// asks otherwise; without a seed, with kDefaultSeed, so that the same settings draw the same
// pictures.
class PreviewSite {
 public:
  PreviewSite(const HostOptions& host, const PhoneSettings& settings,
              const LivePreviewOptions& asked);

  std::optional<std::filesystem::path> watchedGroups() const;
  std::vector<std::filesystem::path> watchedBundles() const;

  std::uint64_t generation() const { return generation_; }
  // Whether the page is to draw again after `changes`, counting a generation if so.
  bool advance(Changes changes);

  Reply answer(const Request& request);

 private:
  Reply drawing(const Request& request);
  Reply frame(const Query& query);
  Reply timeline(const Query& query);
  Reply variants(const Query& query);
  void noteOwnWrites();

  HostOptions host_;
  PhoneSettings initial_;
  SuiteFiles ownWrites_;
  ScratchFolder scratch_;
  PreviewExtensions widgets_;
  PreviewExtensions previews_;
  PictureStore pictures_;
  std::uint64_t generation_ = 1;
};

}  // namespace host::preview
