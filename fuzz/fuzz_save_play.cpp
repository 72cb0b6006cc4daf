// What the game does with a save it reads: the bytes, as the JSON inside a save file, are loaded
// at start-up and the game is played headless by the autoplayer (as a spending player) for a few
// seconds of game time. A value the loaders let through that the game cannot play with shows up
// here as a crash, an overflow or a sanitizer report; a hang as libFuzzer's timeout.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/assembly/FreshProcess.h"
#include "app/assembly/GameScenes.h"
#include "debug/Autoplay.h"
#include "debug/EconomyPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Settings.h"
#include "record/IOHelper.h"

namespace {

constexpr int kFrames = 600;  // ten seconds of game time: the start page, the first level, its pages

void FreshStart(const std::string& data) {
    ResetToFreshProcess();
    engine::Log::SetEcho(false);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data + "/Save");
    engine::Paths::SetPersistentDataPath(data);
    engine::Settings::Reload();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const std::string data =
        (std::filesystem::temp_directory_path() / ("watersort-fuzz-save-play-" + std::to_string(getpid()))).string();
    FreshStart(data);
    const std::string json(reinterpret_cast<const char*>(bytes), size);
    std::string why;
    if (!engine::ReplaceFile(data + "/Save/GameData.sav", IOHelper::RijndaelEncrypt(json, IOHelper::KEY), why))
        __builtin_trap();
    std::string error;
    if (!GameScenes::RegisterAndLoad("", error)) __builtin_trap();  // the content is the game's own
    auto* go = engine::GameObject::Create("Autoplay");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* autoplay = go->AddComponent<Autoplay>();
    autoplay->levelsWanted = 1;
    autoplay->economy = go->AddComponent<EconomyPlayer>();
    for (int frame = 0; frame < kFrames && autoplay->outcome() == Autoplay::Outcome::Running; ++frame)
        engine::Engine::Get().Tick(1.0f / 60.0f, 1.0 / 60.0);
    engine::Engine::Get().Shutdown();
    return 0;
}
