/*
 * Reads and writes the aid's stored switch and builds symbol file names from colour indices.
 */
#include "flow/services/ColorAid.h"

#include "engine/core/Settings.h"

bool ColorAid::Enabled() { return engine::Settings::GetInt(kSettingKey, 0) == 1; }

void ColorAid::Toggle(bool on) { engine::Settings::SetInt(kSettingKey, on ? 1 : 0); }

std::string ColorAid::SymbolSprite(int colorIndex) {
    // Indices 0 to 11 pass; -1 and 12 give an empty name.
    if (colorIndex < 0 || colorIndex >= kSymbolCount) return {};
    return "color_mark_" + std::to_string(colorIndex) + ".png";
}
