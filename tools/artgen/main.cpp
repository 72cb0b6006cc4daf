// watersort-artgen: draws the game's sprites into a folder.
//   watersort-artgen --out DIR [--palette FILE] [--contact FILE] [--font CJK_FONT]

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/FontOutline.h"

namespace {

// Exit code 2 marks a bad command line; failures during the run return 1.
int usage() {
  std::cerr << "usage: watersort-artgen --out DIR [--palette palette.json] [--contact contact.png] [--font cjk-font.ttc]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::string palettePath;
  std::string contactPath;
  std::string fontPath = artgen::kDefaultCjkFont;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given as the last argument has no value and falls through to the error branch. A
    // repeated option keeps its last value.
    if ((arg == "--out" || arg == "--palette" || arg == "--contact" || arg == "--font") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--out") outDir = value;
      if (arg == "--palette") palettePath = value;
      if (arg == "--contact") contactPath = value;
      if (arg == "--font") fontPath = value;
    } else {
      std::cerr << "watersort-artgen: unknown or incomplete argument '" << arg << "'\n";
      return usage();
    }
  }
  if (outDir.empty()) return usage();

  try {
    artgen::WaterPalette water = artgen::builtInWaterPalette();
    if (!palettePath.empty()) water = artgen::loadWaterPalette(palettePath);
    // Checked before the folder is created, so an unusable palette leaves nothing on disk.
    if (water.colors.size() < 4) throw std::runtime_error("the water palette needs at least 4 colours");

    // writeAll() requires the folder to exist; one that is already there is accepted.
    std::filesystem::create_directories(outDir);
    artgen::SpriteSet set;
    artgen::addBottleSkins(set, water);
    artgen::addCaps(set);
    artgen::addBackgrounds(set);
    artgen::addPreviews(set, water);
    artgen::addBoardPieces(set);
    artgen::addColorMarks(set, water);
    artgen::addPanelsAndButtons(set);
    artgen::addIcons(set);
    artgen::addRewards(set);
    artgen::addEffects(set);
    artgen::addBranding(set, water, fontPath);
    // The sprites are collected in memory first, so an exception while drawing one comes before
    // this write.
    set.writeAll(outDir);
    // Only outDir is created above. A contact path in a missing folder makes writePng() throw, and
    // the run returns 1 although the sprites are already written.
    if (!contactPath.empty()) artgen::writePng(set.contactSheet(), contactPath);
    std::cout << "watersort-artgen: wrote " << set.sprites().size() << " sprites to " << outDir << " (water colours: "
              << water.source << ")\n";
  } catch (const std::exception& e) {
    std::cerr << "watersort-artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
