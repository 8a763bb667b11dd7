#pragma once

#include <pango/pango.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/render/Geometry.h"
#include "host/render/ViewEnvironment.h"

namespace host::render {

struct PangoLayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using PangoLayoutPtr = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

// The bundle's font made known under the name its views ask for, through a fontconfig
// configuration of the renderer's own: the machine's font folders (so characters the bundle's
// font lacks fall back to the machine's fonts), the bundle's font file and an alias of the
// asked-for name to that file's family. The machine's fontconfig settings play no part.
class Typography {
 public:
  // One per font file (none: the machine's fonts only), made on first use and kept for the
  // process: a Pango font map is costly to make and fontconfig's current configuration is
  // process-wide.
  static std::shared_ptr<const Typography> forBundleFont(
      const std::string& fontName, const std::optional<std::filesystem::path>& fontFile);

  Typography(const Typography&) = delete;
  Typography& operator=(const Typography&) = delete;
  ~Typography();

  // Whether `fontName` resolves to the bundle's font.
  bool resolves(std::string_view fontName) const;

  // `text` set in the environment's font at `scale` pixels a point, wrapped inside
  // `widthPixels` and ended with an ellipsis past `heightPixels`, aligned as `alignment` says.
  PangoLayoutPtr layout(std::string_view text, const ViewEnvironment& environment, double scale,
                        double widthPixels, double heightPixels, ui::TextAlignment alignment) const;

  // The size in points of the text laid out in `proposal`.
  Size measure(std::string_view text, const ViewEnvironment& environment, double scale,
               const Size& proposal) const;

 private:
  struct Fonts;
  explicit Typography(std::unique_ptr<Fonts> fonts);

  std::unique_ptr<Fonts> fonts_;
};

}  // namespace host::render
