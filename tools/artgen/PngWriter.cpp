// The one translation unit that compiles stb's PNG writer (a system header, so its own
// style does not trip our warnings).
#include <stdexcept>

#include "tools/artgen/Canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

void writePng(const Canvas& canvas, const std::string& path) {
  const std::vector<unsigned char> rgba = canvas.toRgba8();
  const int ok = stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 4, rgba.data(), canvas.width() * 4);
  if (ok == 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
