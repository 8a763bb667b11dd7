/*
 * Writes small pictures with writePNG, reads them back with readPNG and compares them whole, so
 * the two functions are checked against each other. Each test works in a temporary folder of its
 * own, which lets two of them count its entries to see that writing leaves nothing but the
 * picture. Failures of either function are expected as RenderError.
 */
#include "host/render_engine/PngFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "host/render/RenderRequest.h"

namespace host::render::engine {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp puts the real name over the X's in place, so the pattern has to be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "png-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

Picture sample() {
  Picture picture{3, 2, {}};
  // The first pixel has alpha 0 but green 200 and blue 255: premultiplying on the way would lose
  // them.
  for (int at = 0; at < 6; ++at)
    picture.rgba.insert(picture.rgba.end(), {std::uint8_t(40 * at), 200, std::uint8_t(255 - at),
                                             std::uint8_t(51 * at)});
  return picture;
}

TEST_F(PngFileTest, WrittenPictureReadsBackExactly) {
  const std::filesystem::path file = folder / "picture.png";
  writePNG(sample(), file);
  EXPECT_EQ(readPNG(file), sample());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// Noise does not compress: the encoder's output outgrows its first guess of the size.
TEST_F(PngFileTest, AnIncompressiblePictureReadsBackExactly) {
  Picture noise{701, 301, std::vector<std::uint8_t>(701 * 301 * 4)};
  // A fixed seed gives the same noise on every run.
  std::uint32_t state = 12345;
  for (auto& byte : noise.rgba) {
    state = state * 1664525u + 1013904223u;
    byte = std::uint8_t(state >> 24);
  }
  const std::filesystem::path file = folder / "noise.png";
  writePNG(noise, file);
  EXPECT_EQ(readPNG(file), noise);
}

TEST_F(PngFileTest, FailedWritesLeaveTheOldFileAndNoLeftovers) {
  const std::filesystem::path file = folder / "picture.png";
  writePNG(sample(), file);
  Picture broken = sample();
  broken.rgba.pop_back();
  EXPECT_THROW(writePNG(broken, file), RenderError);
  EXPECT_THROW(writePNG(sample(), folder / "missing" / "picture.png"), RenderError);
  EXPECT_EQ(readPNG(file), sample());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(PngFileTest, ReadingWhatIsNoPNGIsAnError) {
  std::ofstream(folder / "text.png") << "not a picture";
  EXPECT_THROW(readPNG(folder / "text.png"), RenderError);
  EXPECT_THROW(readPNG(folder / "absent.png"), RenderError);
}

}  // namespace
}  // namespace host::render::engine
