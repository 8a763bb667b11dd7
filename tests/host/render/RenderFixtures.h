#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "platform/ui/Node.h"

namespace host::render::testing {

// A node as an archive may hold it, for the trees that no view builds.
ui::Node node(ui::NodeKind kind, ui::Value::Object arguments = {},
              std::vector<ui::Node> children = {});

// The image chain the widgets use, built with the toolkit: Image, resizable and aspect fill
// without a ratio.
ui::Node filledImage(const std::string& name);

// The extension's views as the host receives them: built under the family on the given OS,
// then written to the archive and read back.
// The technique widget, its picture "technique-bg-<backgroundIndex>" (with "-L" past small).
ui::Node techniqueView(const std::string& text, std::int64_t backgroundIndex,
                       widgetkit::WidgetFamily family, const char* os,
                       const std::string& url = "tovel-technique-widget://1");
// The calming-tool widget showing "Take a breath".
ui::Node toolView(widgetkit::WidgetFamily family, const char* os);
// The SOS widget with its text (artwork set 1).
ui::Node sosView(widgetkit::WidgetFamily family, const char* os);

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

// Pictures of the proportions the widgets use, square small and wide large, under the names
// the views ask for; the technique background 8 is square in every family, and "square" is
// one more square picture.
std::vector<TestAssets::Picture> widgetPictures();

// With the content margins disabled, as both widgets' configurations ask.
RenderRequest request(ui::Node view, widgetkit::WidgetFamily family,
                      const std::filesystem::path& assets, const char* os = "18.0",
                      const char* device = "393x852");

}  // namespace host::render::testing
