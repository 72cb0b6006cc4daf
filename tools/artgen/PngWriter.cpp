// Sprites through libpng at zlib's strongest level, the smallest of a few ways of filtering and
// compressing, opaque ones without an alpha channel: a third smaller than stb's writer made them,
// and they are most of what the browser page downloads. (The game loads every picture as RGBA.)
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace {

struct Out {
  std::vector<unsigned char> bytes;
  char message[200] = {};
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* out = static_cast<Out*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", message);
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t size) {
  auto& bytes = static_cast<Out*>(png_get_io_ptr(png))->bytes;
  bytes.insert(bytes.end(), data, data + size);
}
void onFlush(png_structp) {}

// Encodes into out; false (out.message says why) when libpng failed. Nothing here has a
// destructor to skip when libpng jumps back.
bool encode(const std::vector<unsigned char>& pixels, int width, int height, bool alpha, int strategy, int filters, Out& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, onWrite, onFlush);
  png_set_compression_level(png, 9);
  png_set_compression_strategy(png, strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * (alpha ? 4 : 3);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels.data() + static_cast<size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void writePng(const Canvas& canvas, const std::string& path) {
  std::vector<unsigned char> pixels = canvas.toRgba8();
  bool opaque = true;
  for (size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
  if (opaque) {
    size_t to = 0;
    for (size_t from = 0; from < pixels.size(); from += 4)
      for (size_t c = 0; c < 3; ++c) pixels[to++] = pixels[from + c];
    pixels.resize(to);
  }
  // The smallest of a few zlib strategies and row filters: which wins depends on the picture
  // (smooth gradients, flat shapes, noise).
  struct Way {
    int strategy, filters;
  };
  const Way ways[] = {{Z_FILTERED, PNG_ALL_FILTERS}, {Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS}, {Z_DEFAULT_STRATEGY, PNG_FILTER_NONE},
                      {Z_RLE, PNG_ALL_FILTERS}};
  Out out;
  for (const Way& w : ways) {
    Out tried;
    if (!encode(pixels, canvas.width(), canvas.height(), !opaque, w.strategy, w.filters, tried))
      throw std::runtime_error("cannot encode " + path + ": " + tried.message);
    if (out.bytes.empty() || tried.bytes.size() < out.bytes.size()) out = std::move(tried);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
