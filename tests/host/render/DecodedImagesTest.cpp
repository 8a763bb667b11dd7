#include "host/render/DecodedImages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/render/PngFile.h"
#include "tests/support/TemporaryFolder.h"

namespace host::render {
namespace {

Picture filled(int width, std::uint8_t red) {
  Picture picture{width, 1, {}};
  for (int x = 0; x < width; ++x) picture.rgba.insert(picture.rgba.end(), {red, 0, 0, 255});
  return picture;
}

std::uint32_t firstPixel(const CairoSurfacePtr& surface) {
  return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
}

// Pictures drawn one after another share a decoded file until it changes; a file that is not
// there (yet) is no image and is read once it appears.
TEST(DecodedImages, AreSharedUntilTheFileChanges) {
  tests::TemporaryFolder folder("decoded-images");
  const auto file = folder.path() / "image.png";
  EXPECT_EQ(decodedPNG(file), nullptr);

  writePNG(filled(2, 200), file);
  CairoSurfacePtr first = decodedPNG(file);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(decodedPNG(file).get(), first.get());

  writePNG(filled(3, 100), file);
  CairoSurfacePtr changed = decodedPNG(file);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(changed.get()), 3);
  EXPECT_NE(firstPixel(changed), firstPixel(first));
  EXPECT_EQ(cairo_image_surface_get_width(first.get()), 2) << "a surface in use was changed";

  std::filesystem::remove(file);
  EXPECT_EQ(decodedPNG(file), nullptr);
  std::filesystem::create_directory(file);
  EXPECT_EQ(decodedPNG(file), nullptr);
}

}  // namespace
}  // namespace host::render
