#pragma once

#include <pango/pango.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/geometry/Geometry.h"
#include "host/render_engine/ViewEnvironment.h"

namespace host::render::engine {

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
  // One per font file (none: the machine's fonts only) and drawing thread, made on first use and
  // kept for the process: a Pango font map is costly to make and fontconfig's current
  // configuration is process-wide. The threads share the font file's fontconfig configuration.
  static std::shared_ptr<const Typography> forBundleFont(
      const std::string& fontName, const std::optional<std::filesystem::path>& fontFile);

  // Makes the configuration the threads' typographies of the font file share, unless it is made.
  static void prepare(const std::string& fontName,
                      const std::optional<std::filesystem::path>& fontFile);

  Typography(const Typography&) = delete;
  Typography& operator=(const Typography&) = delete;
  ~Typography();

  // Whether `fontName` resolves to the bundle's font.
  bool resolves(std::string_view fontName) const;
  // The family name inside the bundle's font file; none without one.
  const std::optional<std::string>& bundleFamily() const;

  // The font map and contexts of one thread (Typography.cpp).
  struct Fonts;

  // An empty layout in the environment's font at `scale` pixels a point, wrapping at words
  // (inside a word where one is too long for its line) and never adding a hyphen. Each of its
  // paragraphs runs in `direction`, or without one in the direction its text gives it.
  PangoLayoutPtr emptyLayout(const ViewEnvironment& environment, double scale,
                             std::optional<PangoDirection> direction = std::nullopt) const;

 private:
  explicit Typography(std::unique_ptr<Fonts> fonts);

  std::unique_ptr<Fonts> fonts_;
};

}  // namespace host::render::engine
