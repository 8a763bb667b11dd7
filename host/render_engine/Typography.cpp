#include "host/render_engine/Typography.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "host/markup/Markup.h"
#include "host/render/RenderRequest.h"

namespace host::render::engine {
namespace {

// The machine's font folders and caches, and nothing else of its configuration.
constexpr std::string_view kMachineFonts = R"(
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
)";

// Pango asks for the family "emoji" wherever Unicode's emoji rules present a run as emoji: a
// variation selector 16, a keycap, a skin tone, a ZWJ sequence, a character shown as emoji by
// default. The machine's own configuration names the color font for it; without that name every
// font that has a text glyph of the character would stand in.
constexpr std::string_view kEmojiFamily = R"(
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
)";

// Color emoji come as bitmaps of one size; scale them to the text's size, as the machine's own
// configuration does.
constexpr std::string_view kBitmapScaling = R"(
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><name>pixelsizefixupfactor</name><double>0</double>
      <double>0</double><name>pixelsizefixupfactor</name></matrix></times>
    </edit>
    <edit name="size" mode="assign">
      <divide><name>size</name><name>pixelsizefixupfactor</name></divide>
    </edit>
  </match>
)";

// The asked-for name becomes the font's family, pinned to its file: the machine may carry
// another cut of the same family, and fontconfig would otherwise pick by weight among them.
std::string aliasRule(std::string_view fontName, std::string_view family,
                      const std::filesystem::path& file) {
  return R"(<match target="pattern"><test name="family"><string>)" +
         markup::markupEscaped(fontName) +
         R"(</string></test><edit name="family" mode="assign" binding="strong"><string>)" +
         markup::markupEscaped(family) + R"(</string></edit><edit name="file" mode="assign" )" +
         R"(binding="strong"><string>)" + markup::markupEscaped(file.string()) +
         "</string></edit></match>";
}

std::optional<std::string> familyOfFontFile(const std::filesystem::path& file) {
  int count = 0;
  FcPattern* pattern =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
  if (pattern == nullptr) return std::nullopt;
  std::optional<std::string> family;
  FcChar8* name = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch)
    family = reinterpret_cast<const char*>(name);
  FcPatternDestroy(pattern);
  return family;
}

bool load(FcConfig* config, const std::string& rules) {
  const std::string document =
      "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
      "<fontconfig>" +
      rules + "</fontconfig>";
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(document.c_str()),
                                        FcTrue) == FcTrue;
}

// The fontconfig configuration of one bundle font, built once for the process and shared by the
// drawing threads: building it reads the caches of every font on the machine, and fontconfig
// answers queries on one configuration from several threads at once.
struct SharedConfig {
  FcConfig* config = nullptr;
  std::optional<std::string> resolvedName;  // the name aliased to the bundle's font
  std::optional<std::string> bundleFamily;
};

SharedConfig makeConfig(const std::string& fontName,
                        const std::optional<std::filesystem::path>& fontFile) {
  SharedConfig shared{FcConfigCreate(), std::nullopt, std::nullopt};
  std::string rules =
      std::string(kMachineFonts) + std::string(kEmojiFamily) + std::string(kBitmapScaling);
  const std::optional<std::string> family = fontFile ? familyOfFontFile(*fontFile) : std::nullopt;
  if (family) rules += aliasRule(fontName, *family, *fontFile);
  if (!load(shared.config, rules)) {
    FcConfigDestroy(shared.config);
    throw RenderError("the renderer's font configuration is invalid");
  }
  if (family &&
      FcConfigAppFontAddFile(shared.config, reinterpret_cast<const FcChar8*>(fontFile->c_str())))
    shared.resolvedName = fontName, shared.bundleFamily = family;
  FcConfigBuildFonts(shared.config);
  return shared;
}

}  // namespace

struct Typography::Fonts {
  FcConfig* config = nullptr;  // a reference of its own to the shared configuration
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  PangoContext* rightToLeftContext = nullptr;
  std::optional<std::string> resolvedName;
  std::optional<std::string> bundleFamily;

  ~Fonts() {
    if (rightToLeftContext) g_object_unref(rightToLeftContext);
    if (context) g_object_unref(context);
    if (fontMap) g_object_unref(fontMap);
    if (config) FcConfigDestroy(config);
  }
};

namespace {

// Pango's contexts and font maps are not for sharing between threads, so each thread that draws
// has its own over the shared configuration.
std::unique_ptr<Typography::Fonts> fontsOver(const SharedConfig& shared) {
  auto fonts = std::make_unique<Typography::Fonts>();
  fonts->config = FcConfigReference(shared.config);
  fonts->resolvedName = shared.resolvedName;
  fonts->bundleFamily = shared.bundleFamily;
  fonts->fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts->fontMap), fonts->config);
  fonts->context = pango_font_map_create_context(fonts->fontMap);
  // Strong, not Pango's weak default: a paragraph given this direction must not find another.
  pango_context_set_base_dir(fonts->context, PANGO_DIRECTION_LTR);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics keep a text's measure proportional to its size, so layout in points and
  // drawing in pixels agree.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(fonts->context, options);
  fonts->rightToLeftContext = pango_font_map_create_context(fonts->fontMap);
  pango_cairo_context_set_font_options(fonts->rightToLeftContext, options);
  pango_context_set_base_dir(fonts->rightToLeftContext, PANGO_DIRECTION_RTL);
  cairo_font_options_destroy(options);
  return fonts;
}

}  // namespace

Typography::Typography(std::unique_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
Typography::~Typography() = default;

namespace {

std::mutex& typographyMutex() {
  static std::mutex mutex;
  return mutex;
}

// The shared configuration of the font file, made on first use; call with typographyMutex held.
const SharedConfig& sharedConfig(const std::string& fontName,
                                 const std::optional<std::filesystem::path>& fontFile) {
  static std::map<std::pair<std::string, std::string>, SharedConfig> configs;
  const auto key = std::pair(fontName, fontFile ? fontFile->string() : std::string());
  auto config = configs.find(key);
  if (config == configs.end()) {
    config = configs.emplace(key, makeConfig(fontName, fontFile)).first;
    // Before Pango makes its first font map: once fontconfig has no current configuration,
    // Pango loads the machine's whole configuration on a thread of its own.
    if (configs.size() == 1) FcConfigSetCurrent(config->second.config);
  }
  return config->second;
}

}  // namespace

void Typography::prepare(const std::string& fontName,
                         const std::optional<std::filesystem::path>& fontFile) {
  std::lock_guard lock(typographyMutex());
  sharedConfig(fontName, fontFile);
}

std::shared_ptr<const Typography> Typography::forBundleFont(
    const std::string& fontName, const std::optional<std::filesystem::path>& fontFile) {
  // A thread's id is never that of another thread alive at the same time.
  static std::map<std::tuple<std::string, std::string, std::thread::id>,
                  std::shared_ptr<const Typography>>
      made;
  std::lock_guard lock(typographyMutex());
  const auto key = std::tuple(fontName, fontFile ? fontFile->string() : std::string(),
                              std::this_thread::get_id());
  if (auto found = made.find(key); found != made.end()) return found->second;
  auto typography = std::shared_ptr<const Typography>(
      new Typography(fontsOver(sharedConfig(fontName, fontFile))));
  made.emplace(key, typography);
  return typography;
}

bool Typography::resolves(std::string_view fontName) const {
  return fonts_->resolvedName == fontName;
}

const std::optional<std::string>& Typography::bundleFamily() const {
  return fonts_->bundleFamily;
}

PangoLayoutPtr Typography::emptyLayout(const ViewEnvironment& environment, double scale,
                                       std::optional<PangoDirection> direction) const {
  const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
  PangoLayoutPtr layout(
      pango_layout_new(rightToLeft ? fonts_->rightToLeftContext : fonts_->context));
  PangoFontDescription* font = pango_font_description_new();
  // By family, never through a name parser: "-Medium" would be read as a size.
  pango_font_description_set_family(font, environment.fontName.value_or("sans-serif").c_str());
  pango_font_description_set_absolute_size(font, environment.fontSize * scale * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  // Each paragraph runs in the direction of its first strong character, left to right when it
  // has none, whatever the widget's direction; Pango finds it by the bidi algorithm.
  pango_layout_set_auto_dir(layout.get(), direction ? FALSE : TRUE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  return layout;
}

}  // namespace host::render::engine
