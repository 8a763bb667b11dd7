/*
 * Turns a Cairo image surface into a PNG in three steps: filteredRows builds the unpacked,
 * filtered rows in memory, libdeflate compresses them in one call, and libpng only frames the
 * result as chunks. The caller owns the surface and the compressor, and can use the compressor
 * again for the next picture.
 */
#include "bench/render/PlainPng.h"

#include <png.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Each row behind the Sub filter byte, from Cairo's premultiplied ARGB to straight RGBA.
static uint8_t* filteredRows(cairo_surface_t* surface, size_t* size) {
  // Finishes any pending drawing, which Cairo requires before the pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const size_t rowBytes = (size_t)width * 4;
  *size = (rowBytes + 1) * (size_t)height;
  uint8_t* filtered = malloc(*size);
  uint8_t* row = malloc(rowBytes);
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, which may be more than width * 4.
    const uint32_t* argb = (const uint32_t*)(data + (size_t)stride * y);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[x], alpha = pixel >> 24;
      uint8_t* out = row + 4 * x;
      for (int channel = 0; channel < 3; ++channel) {
        const uint32_t value = (pixel >> (16 - 8 * channel)) & 0xff;
        // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 becomes (64
        // * 255 + 64) / 128 = 128. Alpha 0 is split off because it would divide by zero.
        out[channel] = alpha == 0     ? 0
                       : alpha == 255 ? (uint8_t)value
                                      : (uint8_t)((value * 255 + alpha / 2) / alpha);
      }
      out[3] = (uint8_t)alpha;
    }
    uint8_t* into = filtered + (rowBytes + 1) * (size_t)y;
    into[0] = 1;
    // The first pixel has no left neighbour, so its four bytes go in unchanged.
    memcpy(into + 1, row, 4);
    // Differences are taken between unfiltered bytes, hence the separate row buffer, and wrap
    // modulo 256: 10 after 20 is stored as 246.
    for (size_t i = 4; i < rowBytes; ++i) into[1 + i] = (uint8_t)(row[i] - row[i - 4]);
  }
  free(row);
  return filtered;
}

int plainWritePNG(cairo_surface_t* surface, const char* file,
                  struct libdeflate_compressor* compressor) {
  size_t size = 0;
  uint8_t* filtered = filteredRows(surface, &size);
  // The worst-case size, so the compressed stream fits the buffer.
  const size_t bound = libdeflate_zlib_compress_bound(compressor, size);
  uint8_t* compressed = malloc(bound);
  const size_t length = libdeflate_zlib_compress(compressor, filtered, size, compressed, bound);
  free(filtered);
  FILE* out = fopen(file, "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (!out || !png || !info || length == 0 || setjmp(png_jmpbuf(png))) return 1;
  png_init_io(png, out);
  png_set_IHDR(png, info, (png_uint_32)cairo_image_surface_get_width(surface),
               (png_uint_32)cairo_image_surface_get_height(surface), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The data is already a finished zlib stream, so it goes out as a raw chunk; libpng's row calls
  // would filter and compress it again. As libpng never sees the rows, IEND is written by hand
  // too.
  png_write_chunk(png, (png_const_bytep) "IDAT", compressed, length);
  png_write_chunk(png, (png_const_bytep) "IEND", NULL, 0);
  png_destroy_write_struct(&png, &info);
  free(compressed);
  return fclose(out) == 0 ? 0 : 1;
}
