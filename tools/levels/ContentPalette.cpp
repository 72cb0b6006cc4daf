#include "tools/levels/ContentPalette.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace WaterLevels {

const std::vector<Rgb8>& PaletteRgb() {
    static const std::vector<Rgb8> palette{
        {169, 13, 49},    // crimson
        {245, 148, 6},    // orange
        {235, 255, 0},    // lemon
        {91, 215, 132},   // spring green
        {116, 110, 251},  // blue
        {122, 18, 207},   // violet
        {254, 58, 157},   // pink
        {15, 155, 162},   // teal
        {231, 45, 0},     // vermilion
        {201, 160, 230},  // lilac
        {115, 70, 106},   // plum
        {47, 113, 89},    // pine
    };
    return palette;
}

Rgb8 HiddenRgb() { return {142, 142, 103}; }  // olive grey, drawn with question marks

engine::Color ToColor(Rgb8 rgb) {
    return {static_cast<float>(rgb.r) / 255.0f, static_cast<float>(rgb.g) / 255.0f, static_cast<float>(rgb.b) / 255.0f, 1.0f};
}

std::vector<engine::Color> PaletteColors() {
    std::vector<engine::Color> out;
    for (const Rgb8& c : PaletteRgb()) out.push_back(ToColor(c));
    return out;
}

engine::Color HiddenColor() { return ToColor(HiddenRgb()); }

std::string PaletteJson() {
    // Shortest decimal form of each float, as the database writer does.
    auto component = [](float v) {
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        double d = 0;
        std::from_chars(buffer, end, d);
        return d;
    };
    auto color = [&](const engine::Color& c) {
        return nlohmann::ordered_json::array({component(c.r), component(c.g), component(c.b), component(c.a)});
    };
    // One colour per line, so the file reads like a swatch list.
    std::string out = "{\n  \"Palette\": [\n";
    const auto colours = PaletteColors();
    for (std::size_t i = 0; i < colours.size(); ++i)
        out += "    " + color(colours[i]).dump() + (i + 1 < colours.size() ? ",\n" : "\n");
    out += "  ],\n  \"PuzzleColor\": " + color(HiddenColor()).dump() + "\n}\n";
    return out;
}

}  // namespace WaterLevels
