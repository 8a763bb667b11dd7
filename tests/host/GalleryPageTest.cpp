#include "host/output/GalleryPage.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace host;

TEST(GalleryPage, ARepeatedPictureIsNamedNotShownAndEveryTextIsEscaped) {
  GalleryPage page{"393x852", galleryColumns(), {}, std::nullopt};
  GalleryRow row{"TovelWidgets",
                 "Mantra <widget>",
                 "Says \"hello\" & more",
                 widgetkit::WidgetFamily::systemSmall,
                 {}};
  GalleryCell drawn{"snapshot-a.png", std::nullopt, "tovel-technique-widget://1?a=1&b=2", 158, 158};
  GalleryCell repeated = drawn;
  repeated.sameAsColumn = 0;
  row.cells = {drawn, repeated, repeated, GalleryCell{}};
  page.sections.push_back({"Snapshots", "What the sheet shows.", {row}});

  const std::string html = galleryHTML(page);
  auto count = [&html](std::string_view text) {
    std::size_t found = 0;
    for (auto at = html.find(text); at != std::string::npos; at = html.find(text, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("<img "), 1u);
  EXPECT_EQ(count("Same picture as OS 16.0, full color"), 2u);
  EXPECT_EQ(count("not offered on this OS"), 1u);
  // A column for each OS and mode, in the light appearance and then in the dark.
  EXPECT_EQ(count("<th>OS "), 8u);
  EXPECT_LT(html.find("<th>OS 18.0, accented, light</th>"),
            html.find("<th>OS 16.0, full color, dark</th>"));
  EXPECT_EQ(count("<a href=\"tovel-technique-widget://1?a=1&amp;b=2\">"), 1u);
  EXPECT_EQ(count("<code class=\"link\">tovel-technique-widget://1?a=1&amp;b=2</code>"), 3u);
  EXPECT_EQ(count("Mantra &lt;widget&gt;"), 1u);
  EXPECT_EQ(count("Says &quot;hello&quot; &amp; more"), 1u);
  EXPECT_EQ(count("prefers-color-scheme:dark"), 1u);
  EXPECT_EQ(count("overflow-wrap:anywhere"), 1u);
}

}  // namespace
}  // namespace tests
