#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "platform/ui/Node.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace samples {

// A folder of made-up bundle assets: soft gradient pictures under the asked-for names, at the
// given pixel sizes, and the bundle's font. Removed with the value.
class SampleAssets {
 public:
  struct Picture {
    std::string name;
    int width;
    int height;
  };
  explicit SampleAssets(const std::vector<Picture>& pictures);
  ~SampleAssets();
  SampleAssets(const SampleAssets&) = delete;
  SampleAssets& operator=(const SampleAssets&) = delete;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// A request to draw the view from the assets, with the content margins disabled, as both
// widgets' configurations ask.
host::render::RenderRequest request(ui::Node view, widgetkit::WidgetFamily family,
                                    const std::filesystem::path& assets, const char* os = "18.0",
                                    const char* device = "393x852");

}  // namespace samples
