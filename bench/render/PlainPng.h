#pragma once

#include <cairo.h>
#include <libdeflate.h>

#ifdef __cplusplus
extern "C" {
#endif

// Writes a Cairo ARGB32 image surface as the host writes its pictures, the plain way: each row
// unpremultiplied to RGBA behind the Sub filter byte, the rows compressed by `compressor`
// (libdeflate at level 1) into one zlib stream, and libpng writing the chunks around it.
// Returns 0 once the file is written.
int plainWritePNG(cairo_surface_t* surface, const char* file,
                  struct libdeflate_compressor* compressor);

#ifdef __cplusplus
}
#endif
