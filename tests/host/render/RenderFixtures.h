#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "platform/ui/Node.h"

namespace host::render::testing {

ui::Node node(ui::NodeKind kind, ui::Value::Object arguments = {},
              std::vector<ui::Node> children = {});

// The image chain the widgets use: Image, resizable, an optional accented rendering mode, and
// aspect fill without a ratio.
ui::Node filledImage(const std::string& name, const char* accentedMode = nullptr);

// widgetBackground as the views apply it: the container background from OS 17, the plain
// background before.
ui::Node withWidgetBackground(ui::Node content, const char* color, bool os17);

// The technique widget's tree: the background picture (accentable) and the white, centred,
// padded text in the bundle's font, with its tap URL.
ui::Node techniqueTree(const std::string& text, const std::string& picture, double fontSize,
                       bool os17, const std::string& url = "tovel-app://technique");

// The calming-tool and SOS tree: artwork covering the widget, in the accented form (over clear,
// clipped, accentedDesaturated) from OS 18.
ui::Node artworkTree(const std::string& picture, bool os18, bool os17,
                     const char* background = nullptr);

// A folder of made-up bundle assets: soft gradient pictures under the asked-for names, at the
// given pixel sizes, and the bundle's font. Removed with the value.
class TestAssets {
 public:
  struct Picture {
    std::string name;
    int width;
    int height;
  };
  explicit TestAssets(const std::vector<Picture>& pictures);
  ~TestAssets();
  TestAssets(const TestAssets&) = delete;
  TestAssets& operator=(const TestAssets&) = delete;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// Pictures of the proportions the widgets use: square small, wide large.
std::vector<TestAssets::Picture> widgetPictures();

// With the content margins disabled, as both widgets' configurations ask.
RenderRequest request(ui::Node view, widgetkit::WidgetFamily family,
                      const std::filesystem::path& assets, const char* os = "18.0",
                      const char* device = "393x852");

}  // namespace host::render::testing
