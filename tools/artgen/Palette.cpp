/*
 * Supplies the water colours, from a fixed list or from a JSON file. Loading parses the file,
 * finds the colour array at the top level or under a known key, and converts its entries in order.
 * An entry in no accepted form ends the load with an exception, so a partial palette is not
 * returned.
 */
#include "tools/artgen/Palette.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace artgen {
namespace {

Color parseColor(const nlohmann::json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) throw std::runtime_error("colour string must be #RRGGBB or #RRGGBBAA: " + s);
    const unsigned long v = std::stoul(s, nullptr, 16);
    // The alpha byte is the lowest: FF800040 splits into colour FF8000 and alpha 64 / 255, about
    // 0.25.
    if (s.size() == 8) return Color::hex(static_cast<std::uint32_t>(v >> 8), static_cast<float>(v & 0xFF) / 255.0f);
    return Color::hex(static_cast<std::uint32_t>(v));
  }
  // Each component is judged on its own: 128 becomes about 0.5, while 0.5 stays as it is.
  auto component = [](const nlohmann::json& v) {
    if (!v.is_number()) throw std::runtime_error("colour component is not a number");
    const float f = v.get<float>();
    return f > 1.0f ? f / 255.0f : f;  // accept 0..255 as well as 0..1
  };
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    return {component(j[0]), component(j[1]), component(j[2]), j.size() == 4 ? component(j[3]) : 1.0f};
  }
  if (j.is_object() && j.contains("r") && j.contains("g") && j.contains("b")) {
    return {component(j["r"]), component(j["g"]), component(j["b"]), j.contains("a") ? component(j["a"]) : 1.0f};
  }
  throw std::runtime_error("unrecognised colour entry: " + j.dump());
}

}  // namespace

WaterPalette builtInWaterPalette() {
  const std::uint32_t hexes[] = {0xFF4D5E, 0xFF9A3C, 0xFFD93D, 0x9ADF4A, 0x2DBE6C, 0x21C4C4,
                                 0x3CAEFF, 0x3F63F2, 0x8E5CFF, 0xFF6FB8, 0xA8683E, 0x8C98AA};
  WaterPalette p;
  for (std::uint32_t h : hexes) p.colors.push_back(Color::hex(h));
  p.source = "built-in";
  return p;
}

WaterPalette loadWaterPalette(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  // Points into `j` instead of copying, and stays on the whole document when no key matches. The
  // first key found wins, even if its value turns out not to be an array.
  const nlohmann::json* list = &j;
  for (const char* key : {"Palette", "palette", "colors", "colours"}) {
    if (j.is_object() && j.contains(key)) {
      list = &j[key];
      break;
    }
  }
  // Refusing an empty list means a loaded palette has at least one colour, which the modulo in
  // drawMiniBottle() relies on.
  if (!list->is_array() || list->empty()) throw std::runtime_error(path + ": no colour list found");
  WaterPalette p;
  for (const nlohmann::json& entry : *list) p.colors.push_back(parseColor(entry));
  p.source = path;
  return p;
}

}  // namespace artgen
