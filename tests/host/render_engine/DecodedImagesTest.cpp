#include "host/render_engine/DecodedImages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "host/render_engine/PngFile.h"
#include "tests/support/TemporaryFolder.h"

namespace host::render::engine {
namespace {

Picture filled(int width, std::uint8_t red) {
  Picture picture{width, 1, {}};
  for (int x = 0; x < width; ++x) picture.rgba.insert(picture.rgba.end(), {red, 0, 0, 255});
  return picture;
}

const unsigned char* pixels(const CairoSurfacePtr& surface) {
  return cairo_image_surface_get_data(surface.get());
}

std::uint32_t firstPixel(const CairoSurfacePtr& surface) {
  return *reinterpret_cast<const std::uint32_t*>(pixels(surface));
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
  CairoSurfacePtr again = decodedPNG(file);
  EXPECT_EQ(pixels(again), pixels(first)) << "decoded twice";
  EXPECT_NE(again.get(), first.get()) << "one surface handed to two users";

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

// Threads that draw at once each flush and read their own surface over the shared pixels: two
// threads flushing one freshly decoded surface once freed its memory twice.
TEST(DecodedImages, ServeThreadsThatStartOnTheSameImageAtOnce) {
  tests::TemporaryFolder folder("decoded-images-threads");
  constexpr int kThreads = 8;
  for (int round = 0; round < 100; ++round) {
    const auto file = folder.path() / ("image-" + std::to_string(round) + ".png");
    writePNG(filled(16, std::uint8_t(round)), file);
    std::latch start(kThreads);
    std::atomic<int> unreadable = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
      threads.emplace_back([&] {
        start.arrive_and_wait();
        CairoSurfacePtr image = decodedPNG(file);
        cairo_surface_flush(image.get());
        if (firstPixel(image) >> 16 != 0xff00u + unsigned(round)) ++unreadable;
      });
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(unreadable, 0);
  }
}

}  // namespace
}  // namespace host::render::engine
