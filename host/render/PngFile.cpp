/*
 * Writes pictures and cairo surfaces as PNG files and reads PNG files back as RGBA pictures. Both
 * writers describe their pixels as a RowSource, then share one path: write() checks the size, owns
 * the row buffer and the FileTarget, encode() pulls rows through libpng, and commit() ends it.
 * Reading goes through libpng's simplified API, which reports errors in its image struct instead
 * of by jumping.
 */
#include "host/render/PngFile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/render/FileTarget.h"
#include "host/render/RenderRequest.h"

namespace host::render {
namespace {

// libpng requires that an error handler never returns; the jump lands at the setjmp in encode().
[[noreturn]] void failed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void ignored(png_structp, png_const_charp) {}

// Hands the encoder one row of red, green, blue and alpha bytes at a time.
struct RowSource {
  int width = 0;
  int height = 0;
  const void* pixels = nullptr;
  void (*row)(const RowSource&, int y, std::uint8_t* into) = nullptr;
};

void pictureRow(const RowSource& source, int y, std::uint8_t* into) {
  const auto* rgba = static_cast<const std::uint8_t*>(source.pixels);
  const std::size_t bytes = std::size_t(source.width) * 4;
  std::memcpy(into, rgba + bytes * std::size_t(y), bytes);
}

void surfaceRow(const RowSource& source, int y, std::uint8_t* into) {
  auto* surface = static_cast<cairo_surface_t*>(const_cast<void*>(source.pixels));
  // Rows are found by cairo's stride, which may be larger than width * 4.
  const unsigned char* data = cairo_image_surface_get_data(surface) +
                              std::size_t(cairo_image_surface_get_stride(surface)) * y;
  // Cairo keeps colors multiplied by alpha, while PNG stores them unmultiplied.
  unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data), source.width, into);
}

// Only plain locals here: libpng reports failure by jumping back into this frame.
bool encode(std::FILE* out, const RowSource& source, std::uint8_t* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, ignored);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // Reached a second time, with a nonzero result, when any libpng call below fails, so one cleanup
  // serves both failures.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  // Favors speed over size: the Sub filter stores each byte minus the same channel one pixel to
  // the left, so flat areas become runs of zeros, which Z_RLE matches cheaply.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(source.width), png_uint_32(source.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < source.height; ++y) {
    source.row(source, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void write(const RowSource& source, const std::filesystem::path& file, LinkPolicy links) {
  if (source.width <= 0 || source.height <= 0)
    throw RenderError("cannot write an empty picture to " + file.string());
  // Owned here rather than in encode(), because a longjmp would skip the vector's destructor
  // there.
  std::vector<std::uint8_t> row(std::size_t(source.width) * 4);
  FileTarget target(file, links);
  // Cleared after the target is opened, so that a nonzero value left by encode() comes from the
  // encoding.
  errno = 0;
  if (!encode(target.stream(), source, row.data())) target.fail();
  target.commit();
}

}  // namespace

void writePNG(const Picture& picture, const std::filesystem::path& file, LinkPolicy links) {
  // A 2 by 3 picture must hold 24 bytes; pictureRow copies without checking bounds.
  if (picture.rgba.size() != std::size_t(picture.width) * picture.height * 4)
    throw RenderError("cannot write a picture whose pixels do not match its size to " +
                      file.string());
  write({picture.width, picture.height, picture.rgba.data(), pictureRow}, file, links);
}

void writePNG(cairo_surface_t* surface, const std::filesystem::path& file, LinkPolicy links) {
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  write({cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), surface,
         surfaceRow},
        file, links);
}

Picture readPNG(const std::filesystem::path& file) {
  png_image image;
  // The simplified API expects a zeroed struct with only the version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str()))
    throw RenderError("cannot read " + file.string() + ": " + image.message);
  // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format; libpng converts
  // other color types to it.
  image.format = PNG_FORMAT_RGBA;
  Picture picture{int(image.width), int(image.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    throw RenderError("cannot read " + file.string() + ": " + image.message);
  }
  return picture;
}

}  // namespace host::render
