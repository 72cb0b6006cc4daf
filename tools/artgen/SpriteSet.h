#pragma once
// The list of sprites one run produces, with the metadata the renderer and the README need.

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

inline constexpr int kPixelsPerUnit = 100;

// Metadata numbers rounded to 4 decimals, so the JSON reads 1.04 and not 1.0399999618.
inline double tidy(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

struct Sprite {
  std::string file;         // file name under content/sprites/
  std::string what;         // one line for the README
  Canvas image;
  Vec2 pivot{0.5f, 0.5f};   // normalised, measured from the bottom-left corner
  std::optional<std::array<int, 4>> border;  // nine-slice: left, bottom, right, top in px
  nlohmann::json extra = nlohmann::json::object();  // further metrics (bottles, caps, ...)
};

class SpriteSet {
 public:
  Sprite& add(std::string file, std::string what, Canvas image);
  const std::vector<Sprite>& sprites() const { return sprites_; }
  const Sprite& find(const std::string& file) const;

  // Writes every PNG, sprite_meta.json and README.md into `dir` (which must exist).
  void writeAll(const std::string& dir) const;
  nlohmann::json metaJson() const;
  std::string readme() const;
  // One picture with every sprite on a checkerboard, for looking the set over.
  Canvas contactSheet() const;

 private:
  std::vector<Sprite> sprites_;
};

}  // namespace artgen
