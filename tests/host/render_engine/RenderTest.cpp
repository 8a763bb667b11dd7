/*
 * Draws whole widgets through render() and checks both halves of what comes back: the picture's
 * pixels and the report of images, fonts, texts and tap URL. Requests are built from the sample
 * views or a single filled image and vary by family, OS version, device and mode. The sample
 * pictures are made once for the suite and shared by its tests; the test of the size limit makes a
 * folder of its own. Several tests run a table of cases and sample pixels, and the last compares
 * whole pictures with stored goldens.
 */
#include "host/render_engine/Renderer.h"

#include <gtest/gtest.h>
#include <pango/pangofc-font.h>
#include <png.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "host/render_engine/BundleFont.h"
#include "host/render_engine/Layout.h"
#include "host/render_engine/PngFile.h"
#include "platform/ui/Toolkit.h"
#include "samples/WidgetViews.h"
#include "tests/host/render_engine/RenderFixtures.h"

namespace host::render::engine {
namespace {

using samples::request;
using samples::SampleAssets;
using samples::sosView;
using samples::techniqueView;
using samples::toolView;
using tests::filledImage;
using widgetkit::WidgetFamily;

using RenderTest = tests::WidgetPicturesTest;

// A pixel holds red in its top byte and alpha in its lowest, so index 0 to 3 means red, green,
// blue, alpha. For 0x11223344, index 1 shifts right by 16 and gives 0x22.
std::uint8_t channel(std::uint32_t rgba, int index) {
  return (rgba >> (24 - 8 * index)) & 0xff;
}

TEST_F(RenderTest, PictureHasTheDevicesPixelSizeForEveryProfileAndFamily) {
  for (const DeviceProfile& device : deviceProfiles()) {
    for (WidgetFamily family :
         {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
      SCOPED_TRACE(device.name + " " + std::string(widgetkit::name(family)));
      // Every profile must have a size for these three families, as the result is dereferenced
      // directly.
      const Size size = *device.widgetSize(family);
      const Rendering rendering = render(
          request(filledImage("square"), family, assets->directory(), "18.0", device.name.c_str()));
      // Sizes are in points and each side is rounded to whole pixels by itself: 158 points at
      // scale 2 would be 316 pixels.
      EXPECT_EQ(rendering.result.pixelWidth, std::lround(size.width * device.scale));
      EXPECT_EQ(rendering.result.pixelHeight, std::lround(size.height * device.scale));
      EXPECT_EQ(rendering.picture.width, rendering.result.pixelWidth);
      EXPECT_EQ(rendering.picture.height, rendering.result.pixelHeight);
    }
  }
}

TEST_F(RenderTest, WidgetCornersAreRoundedAndTransparent) {
  const Rendering rendering =
      render(request(filledImage("square"), WidgetFamily::systemSmall, assets->directory()));
  const Picture& picture = rendering.picture;
  // The opaque picture fills the widget, so a clear corner comes from the rounding. The middles of
  // the top and left edges must stay opaque, which shows that the picture still reaches the edges.
  EXPECT_EQ(channel(picture.pixel(0, 0), 3), 0);
  EXPECT_EQ(channel(picture.pixel(picture.width - 1, picture.height - 1), 3), 0);
  EXPECT_EQ(channel(picture.pixel(picture.width / 2, 0), 3), 255);
  EXPECT_EQ(channel(picture.pixel(0, picture.height / 2), 3), 255);
}

// Accented, an image is drawn as its rendering mode says, the accent group's by default: each
// pixel is the full-color one's alpha (a flat silhouette of an opaque picture) or luminance,
// in the tint or in white, over the backdrop; or the full-color pixel itself.
TEST_F(RenderTest, AccentedImagesAreDrawnAsTheirRenderingModeSays) {
  using ui::WidgetAccentedRenderingMode;
  // The same chain as filledImage(), with the rendering mode added.
  const auto image = [](std::optional<WidgetAccentedRenderingMode> mode) {
    return ui::resolve(ui::Image("square")
                           .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
                           .widgetAccentedRenderingMode(mode)
                           .aspectRatio(std::nullopt, ui::ContentMode::fill),
                       {});
  };
  // The expected drawing is kept apart from the mode asked for, because an image with no mode and
  // one marked accented must come out alike.
  enum class Drawn { flatTint, luminanceInTint, luminanceInWhite, asInFullColor };
  struct Case {
    const char* name;
    ui::Node tree;
    Drawn drawn;
  };
  const Case cases[] = {
      {"no mode", image(std::nullopt), Drawn::flatTint},
      {"accented", image(WidgetAccentedRenderingMode::accented), Drawn::flatTint},
      {"accentedDesaturated", image(WidgetAccentedRenderingMode::accentedDesaturated),
       Drawn::luminanceInTint},
      {"desaturated", image(WidgetAccentedRenderingMode::desaturated), Drawn::luminanceInWhite},
      {"fullColor", image(WidgetAccentedRenderingMode::fullColor), Drawn::asInFullColor},
      {"the technique widget's accentable picture",
       techniqueView("Calm", 8, WidgetFamily::systemSmall, "18.0"), Drawn::flatTint},
  };
  // Kept as whole channel values, so the flat tint can be compared exactly; the request takes them
  // divided by 255.
  const int tint[] = {158, 204, 247};
  // What shows through where the picture is dark: at luminance 0 the blends below leave just this
  // color.
  const int backdrop[] = {20, 26, 41};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On 16.4 a bare image is drawn as it is, not as the notice of a missing container background.
    RenderRequest r = request(c.tree, WidgetFamily::systemSmall, assets->directory(), "16.4");
    // Drawn before the mode is changed, since the expected accented pixels are worked out from
    // these.
    const Picture fullColor = render(r).picture;
    r.settings.mode = RenderMode::accented;
    r.settings.tint = {tint[0] / 255.0, tint[1] / 255.0, tint[2] / 255.0};
    const Picture accented = render(r).picture;
    // Fractions of the width and height. The spots have to lie clear of the rounded corners and,
    // in the technique widget, of its text, whose pixels would not follow the picture's.
    for (auto [x, y] : {std::pair{0.15, 0.2}, {0.85, 0.2}, {0.5, 0.1}, {0.15, 0.8}, {0.8, 0.85}}) {
      const int column = int(x * accented.width), row = int(y * accented.height);
      const std::uint32_t full = fullColor.pixel(column, row);
      const std::uint32_t pixel = accented.pixel(column, row);
      // The weights add up to 1, so white gives 1 and black 0. They are applied to the stored
      // channel values as they are, without converting to linear light first.
      const double luminance =
          (0.2126 * channel(full, 0) + 0.7152 * channel(full, 1) + 0.0722 * channel(full, 2)) / 255;
      for (int index = 0; index < 3; ++index) {
        const int drawn = channel(pixel, index);
        switch (c.drawn) {
          case Drawn::flatTint:
            // Nothing of the picture or the backdrop may shine through, so there is no tolerance
            // here.
            EXPECT_EQ(drawn, tint[index]);
            break;
          case Drawn::luminanceInTint:
            // Luminance acts as the opacity of the tint over the backdrop: at 0.5 the red channel
            // is 158 * 0.5 + 20 * 0.5 = 89. The tolerance of 3 takes up rounding to whole channel
            // values.
            EXPECT_NEAR(drawn, tint[index] * luminance + backdrop[index] * (1 - luminance), 3);
            break;
          case Drawn::luminanceInWhite:
            EXPECT_NEAR(drawn, 255 * luminance + backdrop[index] * (1 - luminance), 3);
            break;
          case Drawn::asInFullColor:
            EXPECT_EQ(drawn, channel(full, index));
            break;
        }
      }
      EXPECT_EQ(channel(pixel, 3), 255);
    }
  }
}

// A gallery draws its pictures on several threads at once, sharing the decoded images: each
// picture comes out as it does drawn alone.
TEST_F(RenderTest, PicturesDrawnOnSeveralThreadsAtOnceComeOutAsDrawnAlone) {
  RenderRequest fullColor = request(techniqueView("", 8, WidgetFamily::systemMedium, "18.0"),
                                    WidgetFamily::systemMedium, assets->directory());
  RenderRequest accented = fullColor;
  accented.settings.mode = RenderMode::accented;
  accented.settings.tint = {0.62, 0.80, 0.97};
  // Drawn before any of the test's threads starts, to have pictures made alone to compare with.
  // The order matters: index 0 is full color and index 1 accented, as `which` picks them below.
  const Picture alone[] = {render(fullColor).picture, render(accented).picture};
  // The threads only count their mismatches, and the test checks the sum once they are done; the
  // counter is atomic because they may add to it at the same moment.
  std::atomic<int> unlike = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 8; ++thread)
    threads.emplace_back([&, thread] {
      for (int round = 0; round < 20; ++round) {
        // Neighbouring threads start on different pictures and then alternate, so both modes are
        // drawn side by side. Thread 3 in round 4 has 7 % 2 = 1, the accented one.
        const int which = (thread + round) % 2;
        if (render(which ? accented : fullColor).picture != alone[which]) ++unlike;
      }
    });
  // The threads use the test's local variables by reference, so they must all end before the count
  // is read and the test returns.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(unlike, 0);
}

TEST_F(RenderTest, MissingImagesDrawNothingOverTheSystemBackgroundAndAreReportedByName) {
  // Leaves the folder and comes back into it, so the path leads to a picture that does exist. It
  // must count as missing all the same.
  const std::string outside = "../" + assets->directory().filename().string() + "/square";
  struct Case {
    const char* name;
    ui::Node tree;
    std::string picture;
  };
  const Case cases[] = {
      {"not in the bundle", techniqueView("", 10, WidgetFamily::systemMedium, "18.0"),
       "technique-bg-10-L"},
      {"a path out of the bundle's folder", filledImage(outside), outside},
      {"empty", filledImage(""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On 16.4 even the bare image is drawn as it is, not as the notice of a missing container
    // background.
    const Rendering rendering =
        render(request(c.tree, WidgetFamily::systemMedium, assets->directory(), "16.4"));
    // The name is reported as the view gave it, path and all, and an empty name is reported too
    // rather than passed over.
    EXPECT_EQ(rendering.result.missingImages, std::vector{c.picture});
    ASSERT_EQ(rendering.result.images.size(), 1u);
    EXPECT_TRUE(rendering.result.images[0].missing);
    const Picture& picture = rendering.picture;
    // The middle half in each direction keeps clear of the transparent corners. ASSERT stops at
    // the first wrong pixel instead of reporting thousands.
    for (int y = picture.height / 4; y < picture.height * 3 / 4; ++y)
      for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x)
        ASSERT_EQ(picture.pixel(x, y), 0xffffffffu) << "drawn at " << x << "," << y;
  }
}

// The phone draws an image of at most 718,080 pixels; a larger one is drawn as nothing and
// reported with its size, read from its header, so even a huge one is never decoded.
TEST_F(RenderTest, ImagesPastThePhonesAreaAreRefusedUndecoded) {
  // 1056 x 680 is exactly 718,080 pixels and must still be drawn; one more column makes 718,760
  // and must be refused.
  SampleAssets sized({{"at-limit", 1056, 680}, {"past-limit", 1057, 680}});
  {
    // A header of 20000x20000 pixels and nothing after it: decoding would fail, or cost 1.6 GB.
    std::ofstream huge(sized.directory() / "huge.png", std::ios::binary);
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    0,    0x4e, 0x20, 0, 0,
                                    0x4e, 0x20, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    // The stream closes at the end of this block, before anything is rendered. Left open, it could
    // still hold these bytes in its buffer when the renderer looks at the file.
    huge.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  struct Case {
    const char* name;
    std::vector<RefusedImage> refused;
  };
  const Case cases[] = {
      {"at-limit", {}},
      {"past-limit", {{"past-limit", 1057, 680}}},
      {"huge", {{"huge", 20000, 20000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rendering rendering =
        render(request(filledImage(c.name), WidgetFamily::systemSmall, sized.directory(), "16.4"));
    EXPECT_EQ(rendering.result.refusedImages, c.refused);
    // A refused image is there but too large, so it must not be listed as missing as well.
    EXPECT_TRUE(rendering.result.missingImages.empty());
    // One pixel tells the outcomes apart: white where the image was refused, another color where
    // it was drawn. The sample picture at the limit must therefore not be white at its center.
    const auto centre =
        rendering.picture.pixel(rendering.picture.width / 2, rendering.picture.height / 2);
    // A refused image leaves the system's widget background showing.
    EXPECT_EQ(centre == 0xffffffffu, !c.refused.empty());
  }
}

// From 17.0 on a view without a container background is drawn as the phone's notice: the widget
// background edge to edge with dark text on it, whatever the view held.
TEST_F(RenderTest, WithoutAContainerBackgroundFrom17OnTheNoticeIsDrawn) {
  struct Case {
    const char* os;
    bool notice;
  };
  // 16.9 and 17.0 lie on either side of the change. The image is missing on purpose, so that
  // without the notice the widget stays plain white and holds nothing dark.
  for (const Case& c : {Case{"16.9", false}, Case{"17.0", true}, Case{"18.0", true}}) {
    SCOPED_TRACE(c.os);
    const Rendering rendering = render(
        request(filledImage("missing"), WidgetFamily::systemSmall, assets->directory(), c.os));
    EXPECT_EQ(rendering.result.containerBackgroundNotice, c.notice);
    const Picture& picture = rendering.picture;
    // The notice is as white as the system background behind the missing picture; its dark
    // text tells them apart.
    EXPECT_EQ(picture.pixel(picture.width / 2, 4), 0xffffffffu);
    // Dark means opaque with red below 64. Alpha is tested too because a transparent corner pixel
    // may have a red of 0 without anything being drawn there.
    bool dark = false;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        dark |= channel(picture.pixel(x, y), 3) == 255 && channel(picture.pixel(x, y), 0) < 64;
    EXPECT_EQ(dark, c.notice);
  }
  // The counterpart on the same OS version: a view that does have a container background is drawn
  // as itself.
  const Rendering withBackground =
      render(request(techniqueView("Breathe", 1, WidgetFamily::systemSmall, "17.0"),
                     WidgetFamily::systemSmall, assets->directory(), "17.0"));
  EXPECT_FALSE(withBackground.result.containerBackgroundNotice);
}

TEST_F(RenderTest, TapURLComesFromTheWidgetURL) {
  struct Case {
    const char* name;
    ui::Node tree;
    std::optional<std::string> url;
  };
  // The link must come back as written, with its %20 not decoded. A widgetURL given no link counts
  // the same as having no widgetURL.
  const Case cases[] = {
      {"the technique's link",
       techniqueView("", 8, WidgetFamily::systemSmall, "18.0", "https://example.org/a%20b"),
       "https://example.org/a%20b"},
      {"a widgetURL without a link", ui::resolve(ui::Rectangle().widgetURL(std::nullopt), {}),
       std::nullopt},
      {"no widgetURL", filledImage("square"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(request(c.tree, WidgetFamily::systemSmall, assets->directory())).result.url,
              c.url);
  }
}

// The first font Pango picked for the text's first run.
std::string fileOfFirstFont(PangoLayout* layout) {
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  // Pango gives null at the end of a line, so the layout must hold text whose first line begins
  // with a run.
  PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
  FcChar8* file = nullptr;
  // The string belongs to the pattern and must not be freed here; the return statement copies it.
  FcPatternGetString(pattern, FC_FILE, 0, &file);
  pango_layout_iter_free(iter);
  return reinterpret_cast<const char*>(file);
}

TEST_F(RenderTest, BundleFontAnswersToTheViewsNameAndFallsBackToTheMachinesFonts) {
  const auto typography = bundleTypography(assets->directory());
  // Checked first because fallback would otherwise find some other font and hide that the bundle's
  // own was not found.
  ASSERT_TRUE(typography->resolves(kBundleFontName));
  ViewEnvironment environment;
  environment.fontName = kBundleFontName;
  environment.fontSize = 18;
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"latin", "Calm and steady"},
      {"emoji", "Calm 🌿🙂"},
      {"chinese", "Calm 平静的心"},
      {"arabic", "Calm سلام"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PangoLayoutPtr layout = typography->emptyLayout(environment, 3);
    pango_layout_set_text(layout.get(), c.text, -1);
    // No unknown glyphs means that some font was found for every character, the emoji and the
    // other scripts included. The check after it shows that falling back for those leaves the
    // Latin start of the text in the bundle's own font.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
    EXPECT_EQ(fileOfFirstFont(layout.get()), (assets->directory() / "Inter-Medium.otf").string());
  }
}

TEST_F(RenderTest, FontsTheBundleLacksAreReported) {
  RenderRequest r = request(techniqueView("Breathe", 8, WidgetFamily::systemSmall, "18.0"),
                            WidgetFamily::systemSmall, assets->directory());
  // The unchanged view reports nothing, so what is reported below comes from the renamed font.
  EXPECT_TRUE(render(r).result.missingFonts.empty());
  // Renamed into a font the bundle does not carry.
  auto& font = r.view.children[0].children[0].children[1].children[0];
  // The path above depends on the tree that techniqueView builds. If that tree changes shape, this
  // ends the test before the arguments of some other node are overwritten.
  ASSERT_EQ(font.kind, ui::NodeKind::environmentKeyWritingModifier);
  font.arguments[1].second = ui::Value::Object{{"custom", "Helvetica-Bold"}, {"size", 13}};
  EXPECT_EQ(render(r).result.missingFonts, std::vector<std::string>{"Helvetica-Bold"});
}

TEST_F(RenderTest, TextTooLongForItsSpaceEndsInAnEllipsis) {
  const std::string text =
      "When the day feels heavy and every small task seems to pile on top of the last one, I "
      "will stop, put both feet on the floor, breathe in for four counts and out for six, and "
      "remind myself that I only need to take the next small step, not all of them at once.";
  const RenderRequest r = request(techniqueView(text, 8, WidgetFamily::systemSmall, "18.0"),
                                  WidgetFamily::systemSmall, assets->directory());
  // The frame comes from the layout and the lines further down from the drawing, both made from
  // the same request.
  const WidgetLayout laidOut = layout(r);
  // Goes down through the nodes around the text to the text itself, so the path has to follow any
  // change in how techniqueView nests its modifiers.
  const Rect frame = laidOut.root.children[0]
                         .children[0]
                         .children[1]
                         .children[0]
                         .children[0]
                         .children[0]
                         .children[0]
                         .rect;
  // The text may reach down to 158 - 16 = 142 points, the widget's height less the margin below;
  // the hundredth allows for rounding.
  EXPECT_LE(frame.maxY(), 158 - 16 + 0.01);
  const auto& drawn = render(r).result.texts;
  ASSERT_EQ(drawn.size(), 1u);
  // The report's flag and the line as drawn are checked separately, since both have to tell of the
  // cut.
  EXPECT_TRUE(drawn[0].truncated);
  EXPECT_TRUE(drawn[0].lines.back().ends_with("…"));
}

// Goldens are made by this renderer and looked at by eye; with TOVEL_UPDATE_GOLDEN set
// (scripts/update-goldens.sh) they are made anew. A small tolerance absorbs rounding
// differences of other Cairo and Pango builds.
void expectMatchesGolden(const Picture& picture, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(TOVEL_GOLDEN_DIR) / (name + ".png");
  // Being set is enough, even to an empty value. The new golden is written first and then read and
  // compared like any other, so an update also checks that the file can be read back.
  if (std::getenv("TOVEL_UPDATE_GOLDEN")) {
    png_image image;
    // libpng's simplified interface wants the structure zeroed and its version filled in before
    // use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width, image.height = picture.height, image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 lets libpng work it out from the width, which suits rows that follow
    // each other without padding.
    ASSERT_TRUE(
        png_image_write_to_file(&image, golden.c_str(), 0, picture.rgba.data(), 0, nullptr));
  }
  const Picture expected = readPNG(golden);
  // The sizes must agree before the loop, which reads both buffers at the same positions.
  ASSERT_EQ(expected.width, picture.width);
  ASSERT_EQ(expected.height, picture.height);
  // Counts channel values, not pixels: a pixel that is off in all four channels counts four times.
  std::size_t differing = 0;
  for (std::size_t at = 0; at < picture.rgba.size(); ++at)
    if (std::abs(int(picture.rgba[at]) - int(expected.rgba[at])) > 24) ++differing;
  // Fewer than one value in 200 may be off by more than 24. A picture of 300 x 300 pixels has
  // 360,000 values, so 1,799 may differ and 1,800 fail.
  EXPECT_LT(differing, picture.rgba.size() / 200) << name;
}

TEST_F(RenderTest, PicturesMatchTheirGoldens) {
  // Makes a view function out of a text, with the signature toolView and sosView are used by, so
  // one table holds them all. The text is captured by value because the function outlives this
  // call.
  const auto technique = [](const std::string& text) {
    return
        [text](WidgetFamily family, const char* os) { return techniqueView(text, 7, family, os); };
  };
  struct Case {
    const char* name;
    std::function<ui::Node(WidgetFamily, const char*)> view;
    WidgetFamily family;
    const char* os;
    RenderMode mode;
    // Cases that name no tint get the default one, so the accented tool widget is drawn in it.
    Color tint = kDefaultTint;
  };
  // Each name is also the golden's file name, so renaming a case means renaming or remaking its
  // picture.
  const Case cases[] = {
      {"technique-medium-17", technique("When I feel tense, then I will breathe out slowly 🌿"),
       WidgetFamily::systemMedium, "17.0", RenderMode::fullColor},
      {"technique-small-16-long",
       technique("I am allowed to rest. I am allowed to go slowly, to pause, to breathe, and "
                 "to begin again as many times as I need to, today and every day."),
       WidgetFamily::systemSmall, "16.4", RenderMode::fullColor},
      {"technique-medium-18-accented",
       technique("Breathe in calm, breathe out tension"),
       WidgetFamily::systemMedium,
       "18.0",
       RenderMode::accented,
       {0.62, 0.80, 0.97}},
      {"tool-small-18-accented", toolView, WidgetFamily::systemSmall, "18.0", RenderMode::accented},
      {"sos-medium-16", sosView, WidgetFamily::systemMedium, "16.4", RenderMode::fullColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The device is named outright because the goldens are compared at its pixel size.
    RenderRequest r =
        request(c.view(c.family, c.os), c.family, assets->directory(), c.os, "375x667");
    r.settings.mode = c.mode;
    r.settings.tint = c.tint;
    expectMatchesGolden(render(r).picture, c.name);
  }
}

}  // namespace
}  // namespace host::render::engine
