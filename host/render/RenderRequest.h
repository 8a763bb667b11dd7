#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/render/DrawnContent.h"
#include "host/rules/PhoneRules.h"
#include "host/settings/Color.h"
#include "host/settings/PhoneSettings.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/names/NameTable.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/Node.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host::render {

// Everything one picture of a widget depends on: where it is shown, the view, and what the
// bundle gives it.
struct RenderRequest {
  ui::Node view;
  PhoneSettings settings;
  bool contentMarginsDisabled = false;
  // The bundle's images (<name>.png) and its font.
  std::filesystem::path assetsDirectory;
  // Drawn as the phone shows a widget still loading: texts as bars, no glyphs.
  bool redacted = false;
  // Each text's report says what lay behind its glyphs (DrawnText::backdrop), at some cost.
  bool backdrops = false;
};

struct RefusedImage {
  std::string name;
  long long pixelWidth = 0;
  long long pixelHeight = 0;

  friend bool operator==(const RefusedImage&, const RefusedImage&) = default;
};

struct RenderResult {
  int pixelWidth = 0;
  int pixelHeight = 0;
  // Images the view asked for that the bundle does not have (or cannot be read), in drawing
  // order, each once; drawn as nothing.
  std::vector<std::string> missingImages;
  // Images larger than the phone draws, in drawing order, each once; drawn as nothing.
  std::vector<RefusedImage> refusedImages;
  // Fonts the view asked for that resolved to none of the bundle's; drawn in the machine's.
  std::vector<std::string> missingFonts;
  std::optional<std::string> url;
  // Where a requested face was drawn with another: the custom font with the bundle's, a
  // character the font lacks with one of the machine's. One line each, each once.
  std::vector<std::string> fontSubstitutions;
  // Characters of the shown texts that no font has a glyph for, private-use ones among them,
  // in drawing order, each once; the phone draws each as a box.
  std::vector<char32_t> missingGlyphs;
  // Every text and image in drawing order.
  std::vector<DrawnText> texts;
  std::vector<DrawnImage> images;
  // The view declared no container background, so the picture is the phone's notice to adopt
  // one (host/ContainerBackgroundRule.h).
  bool containerBackgroundNotice = false;

  friend bool operator==(const RenderResult&, const RenderResult&) = default;
};

// A request that cannot be drawn: a family the device has no size for, a tree that breaks the
// toolkit's shape rules, a picture that cannot be written.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host::render
