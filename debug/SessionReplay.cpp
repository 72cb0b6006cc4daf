#include "debug/SessionReplay.h"

#include <cstdint>
#include <filesystem>
#include <iostream>

#include "debug/BoardText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace {
// A session file is a few megabytes at the most (a day of frames of touches); more is not one.
constexpr std::uintmax_t kLargestFile = 64u << 20;
}  // namespace

std::optional<Session> SessionReplay::Load(const std::string& file, const std::string& databaseFile, std::string& error) {
    const std::optional<std::string> text = engine::ReadSmallFile(file, kLargestFile, error);
    if (!text) return std::nullopt;
    std::optional<Session> session = SessionFromJson(*text, error);
    if (!session) {
        error = file + " is not a session this game can replay: " + error;
        return std::nullopt;
    }
    const std::string hash = ContentHash(databaseFile, engine::Paths::ContentPath(), error);
    if (hash.empty()) return std::nullopt;
    if (hash != session->contentHash) {
        error = file + " was recorded on other content (" + session->contentHash + ", this content is " + hash + ")";
        return std::nullopt;
    }
    return session;
}

bool SessionReplay::Prepare(const Session& session, const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::path(dataDir) / "Save" / "GameData.sav", ec) || fs::exists(fs::path(dataDir) / "settings.json", ec) ||
        fs::exists(fs::path(dataDir) / "SimulatedServer.json", ec)) {
        error = "the replay's data folder " + dataDir + " holds a save or settings already; it takes an empty one";
        return false;
    }
    fs::create_directories(fs::path(dataDir) / "Save", ec);
    if (ec) {
        error = "cannot make " + dataDir + ": " + ec.message();
        return false;
    }
    if (session.save && !engine::ReplaceFile((fs::path(dataDir) / "Save" / "GameData.sav").string(), *session.save, error))
        return false;
    if (session.settings && !engine::ReplaceFile((fs::path(dataDir) / "settings.json").string(), *session.settings, error))
        return false;
    if (session.serverScenario &&
        !engine::ReplaceFile((fs::path(dataDir) / kServerScenarioFile).string(), *session.serverScenario, error))
        return false;
    if (session.serverState &&
        !engine::ReplaceFile((fs::path(dataDir) / "SimulatedServer.json").string(), *session.serverState, error))
        return false;
    engine::Paths::SetPersistentDataPath(dataDir);
    engine::Random::Seed(session.seed);
    engine::Screen::SetSize(session.width, session.height);
    engine::Services::SetSystemLanguage(session.language);
    auto* go = engine::GameObject::Create("SessionReplay");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<SessionReplay>();
    return true;
}

long SessionReplay::Play(const Session& session) {
    engine::Engine& engine = engine::Engine::Get();
    size_t nextFrame = 0, nextResize = 0;
    engine.SetInputHook([&] {
        const long now = engine::Time::frameCount();
        while (nextResize < session.resizes.size() && session.resizes[nextResize].frame <= now) {
            engine::Screen::SetSize(session.resizes[nextResize].width, session.resizes[nextResize].height);
            ++nextResize;
        }
        for (; nextFrame < session.frames.size() && session.frames[nextFrame].frame <= now; ++nextFrame) {
            const SessionFrame& f = session.frames[nextFrame];
            for (const engine::KeyEvent& k : f.keys) k.down ? engine::Input::QueueKeyDown(k.key) : engine::Input::QueueKeyUp(k.key);
            for (const engine::PointerEvent& p : f.pointer) engine::Input::QueuePointer(p.type, p.position, p.wheel);
        }
    });
    long frames = 0;
    for (const SessionSteps& st : session.steps)
        for (long i = 0; i < st.count && !engine.quitRequested(); ++i, ++frames) engine.Tick(st.unscaledDt, st.realDt);
    engine.SetInputHook(nullptr);
    return frames;
}

void SessionReplay::OnApplicationQuit() {
    std::cout << "replay: " << engine::Time::frameCount() << " frames played; the record is in "
              << engine::Paths::PersistentDataPath() << "/Save/GameData.sav\n";
    PrintBoardText(std::cout);
    std::cout.flush();
}
