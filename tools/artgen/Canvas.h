#pragma once
// An RGBA picture in premultiplied floats, the surface every sprite is drawn on.

#include <string>
#include <vector>

#include "tools/artgen/Color.h"

namespace artgen {

enum class Blend {
  Over,   // paint on top
  Atop,   // paint on top, only where the picture already has coverage (keeps its alpha)
  Erase,  // cut the painted coverage out of the picture
};

struct Pixel {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }
  const Pixel& at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }

  // Composites a straight colour at one pixel with the given coverage (0..1).
  void blend(int x, int y, const Color& c, float coverage, Blend mode = Blend::Over);

  // Draws another canvas on top with its top-left corner at (dx, dy).
  void draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);

  // Area-averaged resize, used for shop icons and the contact sheet.
  Canvas resized(int newWidth, int newHeight) const;

  // 8-bit straight RGBA rows, top row first: what the PNG stores.
  std::vector<unsigned char> toRgba8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Writes the canvas as a PNG file; throws std::runtime_error when the file cannot be written.
void writePng(const Canvas& canvas, const std::string& path);

}  // namespace artgen
