// watersort-soundgen: synthesises the game's sound clips and music loops, each as WAV and as Ogg
// Vorbis (the browser build's).
//   watersort-soundgen --out DIR

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Ogg.h"
#include "tools/soundgen/Wav.h"

// Vorbis quality: clips and music alike sound the same as their WAV files to the ear at a
// tenth of the size.
constexpr float kOggQuality = 0.3f;

int main(int argc, char** argv) {
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      std::cerr << "watersort-soundgen: unknown or incomplete argument '" << arg << "'\n";
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::cerr << "usage: watersort-soundgen --out DIR\n";
    return 2;
  }
  try {
    std::filesystem::create_directories(outDir);
    int count = 0;
    for (auto* family : {&soundgen::uiSounds, &soundgen::rewardSounds, &soundgen::waterSounds, &soundgen::musicTracks}) {
      for (const soundgen::Clip& clip : family()) {
        soundgen::writeWav(clip.buffer, outDir + "/" + clip.name + ".wav");
        soundgen::writeOgg(clip.buffer, outDir + "/" + clip.name + ".ogg", kOggQuality);
        ++count;
      }
    }
    std::cout << "watersort-soundgen: wrote " << count << " clips to " << outDir << "\n";
  } catch (const std::exception& e) {
    std::cerr << "watersort-soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
