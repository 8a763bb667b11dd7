#include "host/render/DecodedImages.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace host::render {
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

CairoSurfacePtr shared(const CairoSurfacePtr& surface) {
  return CairoSurfacePtr(cairo_surface_reference(surface.get()));
}

}  // namespace

CairoSurfacePtr decodedPNG(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::string, Decoded> decoded;

  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  {
    std::lock_guard lock(mutex);
    auto found = decoded.find(file.string());
    if (found != decoded.end() && sameFile(found->second, info))
      return shared(found->second.surface);
  }
  // Decoded outside the lock, so that threads drawing other pictures do not wait on it; two
  // threads that both miss decode the same bytes and either result is kept.
  CairoSurfacePtr surface(cairo_image_surface_create_from_png(file.c_str()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  std::lock_guard lock(mutex);
  Decoded& entry = decoded[file.string()];
  entry = Decoded{info.st_size, info.st_mtim, shared(surface)};
  return surface;
}

}  // namespace host::render
