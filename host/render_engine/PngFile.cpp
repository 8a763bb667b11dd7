#include "host/render_engine/PngFile.h"

#include <libdeflate.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "host/support/FileTarget.h"

namespace host::render::engine {
namespace {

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
  const unsigned char* data = cairo_image_surface_get_data(surface) +
                              std::size_t(cairo_image_surface_get_stride(surface)) * y;
  unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(data), source.width, into);
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// A compressor lent to one picture and kept for the next: a new one's tables are fresh memory
// that every picture would fault in again. They are kept in a list rather than per thread: a
// thread-local compressor in this module made LeakSanitizer's scan at exit crash in about one run
// in twenty.
class LentCompressor {
 public:
  LentCompressor() {
    {
      std::lock_guard lock(mutex());
      if (!idle().empty()) {
        compressor_ = std::move(idle().back());
        idle().pop_back();
      }
    }
    if (!compressor_) compressor_.reset(libdeflate_alloc_compressor(1));
  }
  ~LentCompressor() {
    if (!compressor_) return;
    std::lock_guard lock(mutex());
    idle().push_back(std::move(compressor_));
  }
  LentCompressor(const LentCompressor&) = delete;
  LentCompressor& operator=(const LentCompressor&) = delete;

  libdeflate_compressor* get() const { return compressor_.get(); }

 private:
  static std::mutex& mutex() {
    static std::mutex lock;
    return lock;
  }
  // At most one per thread that draws at once.
  static std::vector<Compressor>& idle() {
    static std::vector<Compressor> compressors;
    return compressors;
  }

  Compressor compressor_;
};

// The image data of the IDAT chunks: each row behind its filter byte (Sub, which suits both
// photographs and flat color), compressed by libdeflate at its fastest level into a zlib
// stream; empty when it cannot be. Measured on a medium widget at @3x (1014x474), libdeflate's
// level 1 encodes in 9.2 ms for 302 KB, where zlib's level 1 took 13.4 ms for 348 KB. ISA-L's
// igzip took 3.8 ms for 330 KB, but its output for the same rows was seen to differ by a few
// bytes from one process to another, about once in a thousand pictures; libdeflate's depends on
// the rows alone, so a picture drawn twice is the same file.
std::vector<std::uint8_t> compressedRows(const RowSource& source) {
  const std::size_t rowBytes = std::size_t(source.width) * 4;
  const std::size_t filteredSize = (rowBytes + 1) * std::size_t(source.height);
  // Every byte is written before it is read, so neither buffer is cleared first.
  const auto filtered = std::make_unique_for_overwrite<std::uint8_t[]>(filteredSize);
  const auto row = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes);
  for (int y = 0; y < source.height; ++y) {
    source.row(source, y, row.get());
    std::uint8_t* out = filtered.get() + (rowBytes + 1) * std::size_t(y);
    out[0] = 1;  // Sub
    std::copy_n(row.get(), std::min<std::size_t>(4, rowBytes), out + 1);
    for (std::size_t i = 4; i < rowBytes; ++i) out[1 + i] = std::uint8_t(row[i] - row[i - 4]);
  }

  const LentCompressor compressor;
  if (!compressor.get()) return {};
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);
  const auto compressed = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
  const std::size_t size = libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredSize,
                                                    compressed.get(), bound);
  return {compressed.get(), compressed.get() + size};
}

// libpng writes the signature, the header and the chunks around image data compressed
// beforehand. Only plain locals here: libpng reports failure by jumping back into this frame.
bool encode(std::FILE* out, const RowSource& source, const std::uint8_t* data, std::size_t size) {
  // A chunk holds at most 2^31 - 1 bytes; a long stream is split over several.
  constexpr std::size_t kMaximumChunk = std::size_t(1) << 30;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, ignored);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(source.width), png_uint_32(source.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::size_t at = 0; at < size; at += kMaximumChunk)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), data + at,
                    std::min(kMaximumChunk, size - at));
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  png_destroy_write_struct(&png, &info);
  return true;
}

void write(const RowSource& source, const std::filesystem::path& file, LinkPolicy links) {
  if (source.width <= 0 || source.height <= 0)
    throw RenderError("cannot write an empty picture to " + file.string());
  const std::vector<std::uint8_t> compressed = compressedRows(source);
  if (compressed.empty()) throw RenderError("cannot compress the picture for " + file.string());
  try {
    FileTarget target(file, links);
    errno = 0;
    if (!encode(target.stream(), source, compressed.data(), compressed.size())) target.fail();
    target.commit();
  } catch (const FileError& error) {
    throw RenderError(error.what());
  }
}

}  // namespace

void writePNG(const Picture& picture, const std::filesystem::path& file, LinkPolicy links) {
  if (picture.rgba.size() != std::size_t(picture.width) * picture.height * 4)
    throw RenderError("cannot write a picture whose pixels do not match its size to " +
                      file.string());
  write({picture.width, picture.height, picture.rgba.data(), pictureRow}, file, links);
}

void writePNG(cairo_surface_t* surface, const std::filesystem::path& file, LinkPolicy links) {
  cairo_surface_flush(surface);
  write({cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), surface,
         surfaceRow},
        file, links);
}

Picture readPNG(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str()))
    throw RenderError("cannot read " + file.string() + ": " + image.message);
  image.format = PNG_FORMAT_RGBA;
  Picture picture{int(image.width), int(image.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    throw RenderError("cannot read " + file.string() + ": " + image.message);
  }
  return picture;
}

}  // namespace host::render::engine
