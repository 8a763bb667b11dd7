// From archive to picture on any bytes: decoding refuses them with an ArchiveError, drawing
// with a RenderError, each of one line, or the view is laid out and painted into a picture of
// the widget's size. The input's length picks the family, the OS and the mode, so that every
// archive is tried in each over the run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/render_engine/Renderer.h"
#include "platform/ui/Archive.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tests::require;

bool oneLine(const char* message) {
  return std::string_view(message).find_first_of("\r\n") == std::string_view::npos;
}

host::render::RenderRequest requestFor(ui::Node view, std::size_t size) {
  host::render::RenderRequest request;
  request.view = std::move(view);
  request.settings.family =
      size % 2 ? widgetkit::WidgetFamily::systemMedium : widgetkit::WidgetFamily::systemSmall;
  request.settings.os = foundation::OperatingSystemVersion{16 + int(size / 2 % 3), 0, 0};
  request.settings.mode = request.settings.os.majorVersion >= 18 && size / 6 % 2
                              ? host::RenderMode::accented
                              : host::RenderMode::fullColor;
  request.assetsDirectory = ASSETS_DIR;
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  ui::Node view;
  try {
    view = ui::archive::decode(std::string_view(reinterpret_cast<const char*>(bytes), size));
  } catch (const ui::ArchiveError& error) {
    require(oneLine(error.what()), "an archive error is one line");
    return 0;
  }
  const host::render::RenderRequest request = requestFor(std::move(view), size);
  try {
    const host::render::Rendering drawn = host::render::engine::render(request);
    const auto points = request.settings.device.widgetSize(request.settings.family);
    require(points.has_value(), "the device has a size for the family it drew");
    require(drawn.picture.width > 0 && drawn.picture.height > 0, "the picture is not empty");
    require(drawn.picture.width == drawn.result.pixelWidth &&
                drawn.picture.height == drawn.result.pixelHeight,
            "the picture is as large as the result says");
    require(drawn.picture.rgba.size() ==
                std::size_t(drawn.picture.width) * std::size_t(drawn.picture.height) * 4,
            "the picture holds every pixel");
  } catch (const host::render::RenderError& error) {
    require(oneLine(error.what()), "a drawing error is one line");
  }
  return 0;
}
