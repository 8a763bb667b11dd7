/*
 * Backs a picture with a Cairo image surface and turns Cairo's stored error statuses into
 * exceptions, once at construction and again before the picture is written.
 */
#include "assets/generator/Canvas.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace tovel::assets {

namespace {

void throwIfFailed(cairo_status_t status, const std::string& what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(what + ": " + cairo_status_to_string(status));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
  throwIfFailed(cairo_surface_status(surface_.get()), "cannot make a picture in memory");
  throwIfFailed(cairo_status(context_.get()), "cannot draw on a picture in memory");
}

void Canvas::writePng(const std::filesystem::path& path) const {
  // A context keeps its first error, so this one check covers every drawing call since
  // construction and stops a half-drawn picture from replacing a good one.
  throwIfFailed(cairo_status(context_.get()), "drawing " + path.filename().string() + " failed");
  cairo_surface_flush(surface_.get());
  std::filesystem::path partial = path;
  partial += ".part";
  const cairo_status_t written = cairo_surface_write_to_png(surface_.get(), partial.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    std::error_code ignored;
    // A failure to remove the partial file is dropped, so the exception names the write error that
    // caused it.
    std::filesystem::remove(partial, ignored);
    throwIfFailed(written, "cannot write " + partial.string());
  }
  std::error_code renamed;
  std::filesystem::rename(partial, path, renamed);
  if (renamed) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw std::runtime_error("cannot move " + partial.string() + " to " + path.string() + ": " +
                             renamed.message());
  }
}

}  // namespace tovel::assets
