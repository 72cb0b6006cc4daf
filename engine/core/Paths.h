#pragma once
// The persistent data folder (save files, stored settings) and the content folder.
#include <string>

namespace engine {

class Paths {
public:
    // The folder for data that outlives the run; created on first use.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    // Read-only content shipped with the game.
    static std::string ContentPath();
    static void SetContentPath(const std::string& dir);
    static void ResetForTests();
};

}  // namespace engine
