#include "assets/generator/BundledFont.h"

#include <pango/pangocairo.h>

#include <stdexcept>

namespace tovel::assets {

namespace {

bool holdsFamily(FcConfig* config, const std::string& family) {
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  if (fonts == nullptr) return false;
  for (int font = 0; font < fonts->nfont; ++font) {
    FcChar8* name = nullptr;
    for (int index = 0;
         FcPatternGetString(fonts->fonts[font], FC_FAMILY, index, &name) == FcResultMatch;
         ++index) {
      if (family == reinterpret_cast<const char*>(name)) return true;
    }
  }
  return false;
}

}  // namespace

BundledFont::BundledFont(const std::filesystem::path& file, const std::string& family)
    : config_(FcConfigCreate()), family_(family) {
  if (config_ == nullptr) throw std::runtime_error("cannot make a font configuration");
  const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
  if (!FcConfigAppFontAddFile(config_, name) || !holdsFamily(config_, family)) {
    FcConfigDestroy(config_);
    throw std::runtime_error("the font file " + file.string() + " holds no font of the family " +
                             family);
  }
  FcConfigSetCurrent(config_);
}

// Pango's font map and fontconfig's caches hold patterns of this configuration until they are
// let go in this order; left to the end of the process they show up as leaks.
BundledFont::~BundledFont() {
  pango_cairo_font_map_set_default(nullptr);
  FcConfigDestroy(config_);
  FcFini();
}

}  // namespace tovel::assets
