/*
 * Fills gallery pages by hand, renders them with galleryHTML and searches the text that comes
 * back. The HTML is not parsed, so the expected strings pin the exact markup, down to the order of
 * attributes. The first test renders a row with a picture, two repeats of it and an empty cell;
 * the second renders cells that hold an error instead, and the notices below them. Most checks
 * count matches, because a text shown twice is as wrong here as one left out.
 */
#include "host/output/GalleryPage.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace host;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countIn(const std::string& html, std::string_view text) {
  std::size_t found = 0;
  for (auto at = html.find(text); at != std::string::npos; at = html.find(text, at + 1)) ++found;
  return found;
}

TEST(GalleryPage, ARepeatedPictureIsNamedNotShownAndEveryTextIsEscaped) {
  GalleryPage page{{{"Seed", "1 <default>"}}, galleryColumns(), {}, std::nullopt, {}};
  GalleryRow row{"TovelWidgets",
                 "Mantra <widget>",
                 "Says \"hello\" & more",
                 widgetkit::WidgetFamily::systemSmall,
                 {}};
  GalleryCell drawn{"snapshot-a.png",
                    std::nullopt,
                    "tovel-technique-widget://1?a=1&b=2",
                    158,
                    158,
                    {"a text is cut short <here>"},
                    std::nullopt};
  // The copies keep the file name, tap URL and note of the first cell, so the counts below show
  // what sameAsColumn holds back. Its value is an index into the columns, and 0 is the one named
  // "OS 16.0, full color".
  GalleryCell repeated = drawn;
  repeated.sameAsColumn = 0;
  // Four cells stand against eight column headings. Only the default GalleryCell, with neither
  // picture nor error, yields the "not offered" text.
  row.cells = {drawn, repeated, repeated, GalleryCell{}};
  page.sections.push_back({"Snapshots", "What the sheet shows.", {row}});

  const std::string html = galleryHTML(page);
  const auto count = [&html](std::string_view text) { return countIn(html, text); };
  EXPECT_EQ(count("<img class=\"picture\" "), 1u);
  EXPECT_EQ(count("Same picture as OS 16.0, full color"), 2u);
  EXPECT_EQ(count("not offered on this OS"), 1u);
  // A column for each OS and mode, in the light appearance and then in the dark.
  EXPECT_EQ(count("<th>OS "), 8u);
  EXPECT_LT(html.find("<th>OS 18.0, accented, light</th>"),
            html.find("<th>OS 16.0, full color, dark</th>"));
  // The picture is shown at its points and enlarges on a click; the tap URL is only text.
  EXPECT_EQ(count("<a class=\"enlarge\" href=\"snapshot-a.png\"><img class=\"picture\" "
                  "src=\"snapshot-a.png\" width=\"158\" height=\"158\""),
            1u);
  EXPECT_EQ(count("href=\"tovel-technique-widget"), 0u);
  // Three times, because a repeated cell drops its picture but still prints its own tap URL.
  EXPECT_EQ(count("<code class=\"link\">tovel-technique-widget://1?a=1&amp;b=2</code>"), 3u);
  // The notes stand on the picture's card, once.
  EXPECT_EQ(count("<li>a text is cut short &lt;here&gt;</li>"), 1u);
  EXPECT_EQ(count("Mantra &lt;widget&gt;"), 1u);
  EXPECT_EQ(count("Says &quot;hello&quot; &amp; more"), 1u);
  EXPECT_EQ(count("<dt>Seed</dt><dd>1 &lt;default&gt;</dd>"), 1u);
  EXPECT_EQ(count("prefers-color-scheme:dark"), 2u);
  EXPECT_EQ(count("overflow-wrap:anywhere"), 1u);
}

TEST(GalleryPage, ACellWithoutAPictureSaysWhyOnceAndTheNoticesStandInTheFooter) {
  GalleryPage page{{}, galleryColumns(), {}, std::nullopt, {"the font <X> stood in"}};
  GalleryCell empty;
  empty.error = "the timeline has no entry to draw; the extension printed: <oops>";
  GalleryCell same = empty;
  // Both cells hold the same error, but only the first prints it; the second refers back to the
  // column by name.
  same.sameAsColumn = 0;
  page.sections.push_back(
      {"Timeline", "", {{"K", "K", "", widgetkit::WidgetFamily::systemSmall, {empty, same}}}});

  const std::string html = galleryHTML(page);
  EXPECT_EQ(countIn(html,
                    "<p class=\"error\">the timeline has no entry to draw; the extension "
                    "printed: &lt;oops&gt;</p>"),
            1u);
  EXPECT_EQ(countIn(html, "No picture, as in OS 16.0, full color, light"), 1u);
  EXPECT_EQ(countIn(html, "the font &lt;X&gt; stood in"), 1u);
  EXPECT_LT(html.find("<footer>"), html.find("the font &lt;X&gt; stood in"));
  EXPECT_EQ(countIn(html, "<footer>"), 1u);
  // A page without notices has no footer at all, not an empty one.
  EXPECT_EQ(countIn(galleryHTML(GalleryPage{}), "<footer>"), 0u);
}

}  // namespace
}  // namespace tests
