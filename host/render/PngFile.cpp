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

#include "host/render/RenderRequest.h"

namespace host::render {
namespace {

[[noreturn]] void failed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void ignored(png_structp, png_const_charp) {}

// Only plain locals here: libpng reports failure by jumping back into this frame.
bool encode(std::FILE* out, const Picture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, ignored);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = std::size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.rgba.data() + rowBytes * std::size_t(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string reason() {
  return std::strerror(errno);
}

}  // namespace

void writePNG(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != std::size_t(picture.width) * picture.height * 4)
    throw RenderError("cannot write an empty picture to " + file.string());
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) throw RenderError("cannot write " + file.string() + ": " + reason());
  fchmod(descriptor, 0644);
  std::FILE* out = fdopen(descriptor, "wb");
  if (out == nullptr) close(descriptor);
  const bool written = out != nullptr && encode(out, picture);
  const bool closed = out != nullptr && std::fclose(out) == 0;
  const std::string why = reason();
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string renameWhy = reason();
    std::remove(temporary.c_str());
    throw RenderError("cannot write " + file.string() + ": " +
                      (written && closed ? renameWhy : why));
  }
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

}  // namespace host::render
