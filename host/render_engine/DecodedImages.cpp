#include "host/render_engine/DecodedImages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "host/render_engine/PixelCache.h"

namespace host::render::engine {
namespace {

struct Decoded {
  off_t size = 0;
  timespec modified{};
  CairoSurfacePtr surface;
};

bool sameFile(const Decoded& decoded, const struct stat& info) {
  return decoded.size == info.st_size && decoded.modified.tv_sec == info.st_mtim.tv_sec &&
         decoded.modified.tv_nsec == info.st_mtim.tv_nsec;
}

// A surface of the caller's own over the decoded pixels, which it keeps alive. Cairo surfaces
// are not for use on several threads at once (flushing one frees and rebuilds its state), so the
// pixels are shared and the surfaces are not.
CairoSurfacePtr viewOf(const CairoSurfacePtr& decoded) {
  static const cairo_user_data_key_t kPixelsOwner{};
  cairo_surface_t* pixels = decoded.get();
  CairoSurfacePtr view(cairo_image_surface_create_for_data(
      cairo_image_surface_get_data(pixels), cairo_image_surface_get_format(pixels),
      cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels),
      cairo_image_surface_get_stride(pixels)));
  if (cairo_surface_status(view.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto release = [](void* owner) { cairo_surface_destroy(static_cast<cairo_surface_t*>(owner)); };
  if (cairo_surface_set_user_data(view.get(), &kPixelsOwner, cairo_surface_reference(pixels),
                                  release) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pixels);
    return nullptr;
  }
  return view;
}

// The width and height a PNG file's header gives; none for a file that is no PNG. Read apart
// from the rest, so that a file too large to draw is never read whole.
std::optional<PixelCount> headerSize(const std::filesystem::path& file) {
  constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char header[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header) ||
      std::string_view(reinterpret_cast<const char*>(header + 12), 4) != "IHDR")
    return std::nullopt;
  const auto bigEndian = [&](int at) {
    return (long long)header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
           header[at + 3];
  };
  return PixelCount{bigEndian(16), bigEndian(20)};
}

std::optional<std::string> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

CairoSurfacePtr decodedFrom(std::string_view bytes) {
  struct Reader {
    std::string_view left;
  } reader{bytes};
  auto read = [](void* closure, unsigned char* data, unsigned int length) {
    auto& from = static_cast<Reader*>(closure)->left;
    if (from.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, from.data(), length);
    from.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  };
  CairoSurfacePtr surface(cairo_image_surface_create_from_png_stream(read, &reader));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Flushed while this thread alone holds it: from here on its pixels are only read.
  cairo_surface_flush(surface.get());
  return surface;
}

// The image the bytes hold, from the pixels an earlier run kept or decoded now (and then kept).
CairoSurfacePtr decodedOrKept(std::string_view bytes) {
  const std::optional<PixelCache> cache = PixelCache::open();
  const AssetHash hash = assetHash(bytes);
  if (cache)
    if (CairoSurfacePtr kept = cache->find(hash)) return kept;
  CairoSurfacePtr surface = decodedFrom(bytes);
  if (surface && cache) cache->keep(hash, surface.get());
  return surface;
}

}  // namespace

CairoSurfacePtr decodedPNG(const std::filesystem::path& file, long long largestArea,
                           std::optional<PixelCount>* refused) {
  static std::mutex mutex;
  static std::map<std::string, Decoded> decoded;

  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  {
    std::lock_guard lock(mutex);
    auto found = decoded.find(file.string());
    if (found != decoded.end() && sameFile(found->second, info))
      return viewOf(found->second.surface);
  }
  if (const auto size = headerSize(file); size && size->width * size->height > largestArea) {
    if (refused) *refused = size;
    return nullptr;
  }
  const std::optional<std::string> bytes = fileBytes(file);
  if (!bytes) return nullptr;
  // Decoded outside the lock, so that threads drawing other pictures do not wait on it; two
  // threads that both miss decode the same bytes and either result is kept.
  CairoSurfacePtr surface = decodedOrKept(*bytes);
  if (!surface) return nullptr;
  CairoSurfacePtr view = viewOf(surface);
  std::lock_guard lock(mutex);
  decoded[file.string()] = Decoded{info.st_size, info.st_mtim, std::move(surface)};
  return view;
}

}  // namespace host::render::engine
