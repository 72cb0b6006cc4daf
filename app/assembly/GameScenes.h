#pragma once
// Registers the game's scenes with the engine and loads the first.
#include <string>

namespace GameScenes {
// Loads the content (contentFile, or the content folder's database when empty); on invalid
// content returns false with the reason, and nothing is registered.
bool RegisterAndLoad(const std::string& contentFile, std::string& error);
}  // namespace GameScenes
