#pragma once
// The colour-blind aid: a symbol on every water layer whose colour shows, one shape per palette
// colour. The player's switch is the stored setting "colorAid" beside "sound" (integer; 1 means
// on; absent or any other value means off), kept in the engine's stored settings and not in the
// save file.
#include <string>

class ColorAid {
public:
    static constexpr const char* kSettingKey = "colorAid";
    // Symbols drawn by watersort-artgen (color_mark_0.png ... color_mark_11.png); a colour index
    // beyond them shows no symbol.
    static constexpr int kSymbolCount = 12;

    static bool Enabled();
    // On stores 1, off stores 0; the board shows or hides its symbols from the next frame.
    static void Toggle(bool on);
    // The sprite file of a palette colour's symbol; empty when it has none.
    static std::string SymbolSprite(int colorIndex);
};
