/*
 * Exercises a folder of decoded images, keyed by a hash of the asset's bytes, on real files. A
 * surface goes in through keep and comes back through find, which gives null for an unknown hash
 * or a file it refuses; another keep then replaces such a file. The tests swap or damage stored
 * files between these calls, and change XDG_CACHE_HOME to see which folder open picks.
 */
#include "host/render_engine/PixelCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace host::render::engine {
namespace {

namespace fs = std::filesystem;

// A 3x2 image of distinct pixels, as Cairo decodes one.
CairoSurfacePtr sample() {
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  // At three 4-byte pixels a row this writes 24 bytes, 0 to 161 in steps of 7, so no two are
  // alike. Cairo doesn't see direct writes, hence the mark_dirty after them.
  for (int i = 0; i < cairo_image_surface_get_stride(surface.get()) * 2; ++i) data[i] = i * 7;
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

std::string bytesOf(cairo_surface_t* surface) {
  // The length is given explicitly because the sample's first byte is 0, which would end a C
  // string.
  return {reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
          std::size_t(cairo_image_surface_get_stride(surface) *
                      cairo_image_surface_get_height(surface))};
}

// Meant for a folder with one entry: with more, whichever is listed last wins, and with none the
// path is empty.
fs::path onlyFile(const fs::path& folder) {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(folder)) found = entry.path();
  return found;
}

TEST(PixelCache, KeepsDecodedPixelsUnderTheAssetsHash) {
  tests::TemporaryFolder folder("pixel-cache");
  const PixelCache cache(folder.path());
  const AssetHash hash = assetHash("the asset's bytes");
  EXPECT_EQ(cache.find(hash), nullptr);

  const CairoSurfacePtr decoded = sample();
  cache.keep(hash, decoded.get());
  const CairoSurfacePtr kept = cache.find(hash);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(kept.get()), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(cairo_image_surface_get_width(kept.get()), 3);
  EXPECT_EQ(cairo_image_surface_get_height(kept.get()), 2);
  EXPECT_EQ(bytesOf(kept.get()), bytesOf(decoded.get()));
  EXPECT_EQ(cache.find(assetHash("another asset's bytes")), nullptr);
}

// What stands under an asset's name and was not written there by the cache for that asset is
// passed over (and the next keep puts the right file in its place, never writing through a link).
TEST(PixelCache, RefusesWhatItDidNotWrite) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& other, const fs::path& place)> plant;
  };
  // `place` holds the asked-for asset's pixels as the cache kept them, `other` another's.
  const Case cases[] = {
      {"a link to the kept file",
       [](const fs::path&, const fs::path& place) {
         // The link leads to intact pixels, so only its being a link can cause the refusal.
         fs::rename(place, place.string() + ".elsewhere");
         fs::create_symlink(place.string() + ".elsewhere", place);
       }},
      {"another asset's pixels",
       [](const fs::path& other, const fs::path& place) { fs::rename(other, place); }},
      {"a file cut short",
       [](const fs::path&, const fs::path& place) {
         fs::resize_file(place, fs::file_size(place) - 1);
       }},
      {"a file of other bytes",
       [](const fs::path&, const fs::path& place) {
         // Read before the stream empties the file. As the size stays the same, length alone can't
         // give the file away.
         const auto size = fs::file_size(place);
         std::ofstream(place) << std::string(size, 'x');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TemporaryFolder folder("pixel-cache");
    const PixelCache cache(folder.path() / "cache");
    fs::create_directory(cache.folder());
    const AssetHash asked = assetHash("asked"), other = assetHash("other");
    const CairoSurfacePtr decoded = sample();
    cache.keep(other, decoded.get());
    // Noted while the other asset's file is the only one; the loop below then finds the asked-for
    // file as the one that differs, without knowing how files are named.
    const fs::path kept = onlyFile(cache.folder());
    cache.keep(asked, decoded.get());
    fs::path place;
    for (const auto& entry : fs::directory_iterator(cache.folder()))
      if (entry.path() != kept) place = entry.path();
    // Shows that the file was accepted before it was tampered with, so the refusal below comes
    // from the planted change.
    ASSERT_NE(cache.find(asked), nullptr);

    c.plant(kept, place);
    EXPECT_EQ(cache.find(asked), nullptr);
    cache.keep(asked, decoded.get());
    EXPECT_NE(cache.find(asked), nullptr);
    EXPECT_FALSE(fs::is_symlink(place));
  }
}

TEST(PixelCache, LivesInTheUsersCacheFolder) {
  tests::TemporaryFolder folder("pixel-cache");
  const char* savedXDG = std::getenv("XDG_CACHE_HOME");
  // Copied, since the setenv calls below may invalidate the string; afterwards the pointer only
  // tells whether the variable was set.
  const std::string saved = savedXDG ? savedXDG : "";
  ::setenv("XDG_CACHE_HOME", (folder.path() / "xdg").c_str(), 1);
  const auto cache = PixelCache::open();
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->folder(), folder.path() / "xdg" / "widgethost" / "decoded-images");
  struct stat info {};
  ASSERT_EQ(::stat(cache->folder().c_str(), &info), 0);
  // Only the owner may list, change or enter the folder.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A relative XDG_CACHE_HOME is to be ignored, as the base directory rules say.
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  const auto fallback = PixelCache::open();
  // Whether there is a fallback depends on the user's environment, so its path is checked only
  // when there is one.
  if (fallback) {
    EXPECT_TRUE(fallback->folder().is_absolute());
  }

  // A link where the program's folder belongs is refused, not followed.
  fs::create_directory(folder.path() / "target");
  fs::create_directories(folder.path() / "linked");
  fs::create_directory_symlink(folder.path() / "target", folder.path() / "linked" / "widgethost");
  ::setenv("XDG_CACHE_HOME", (folder.path() / "linked").c_str(), 1);
  EXPECT_FALSE(PixelCache::open());
  EXPECT_TRUE(fs::is_empty(folder.path() / "target"));

  // The environment belongs to the whole process, so the old state is put back, with unset and
  // set-but-empty told apart.
  if (savedXDG)
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace host::render::engine
