#include "debug/SessionRecorder.h"

#include <iostream>
#include <random>

#include "debug/BoardText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"

namespace {
// A starting file the session can carry; none when there is none (a first run).
std::optional<std::string> FileText(const std::string& path) {
    std::string ignored;
    return engine::ReadSmallFile(path, 4u << 20, ignored);
}
}  // namespace

SessionRecorder* SessionRecorder::Begin(const std::string& file, const std::string& databaseFile, const std::string& scene,
                                        bool debug, const std::string& serverScenario, std::string& error) {
    Session s;
    s.contentHash = ContentHash(databaseFile, engine::Paths::ContentPath(), error);
    if (s.contentHash.empty()) return nullptr;
    s.seed = std::random_device{}();
    engine::Random::Seed(s.seed);
    const std::string data = engine::Paths::PersistentDataPath();
    s.save = FileText(data + "/Save/GameData.sav");
    s.settings = FileText(data + "/settings.json");
    s.width = engine::Screen::width();
    s.height = engine::Screen::height();
    s.language = engine::Services::SystemLanguage();
    s.scene = scene;
    s.debug = debug;
    if (!serverScenario.empty()) {
        s.serverScenario = FileText(serverScenario);
        s.serverState = FileText(data + "/SimulatedServer.json");
    }

    auto* go = engine::GameObject::Create("SessionRecorder");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* recorder = go->AddComponent<SessionRecorder>();
    recorder->file_ = file;
    recorder->session_ = std::move(s);
    recorder->width_ = recorder->session_.width;
    recorder->height_ = recorder->session_.height;
    engine::Engine::Get().SetTickObserver([recorder](float unscaledDt, double realDt) {
        Session& rec = recorder->session_;
        if (!rec.steps.empty() && rec.steps.back().unscaledDt == unscaledDt && rec.steps.back().realDt == realDt)
            ++rec.steps.back().count;
        else
            rec.steps.push_back({1, unscaledDt, realDt});
        // The window layer sets the size before the frame's input; the first frame starts from the
        // recorded size.
        if (engine::Screen::width() != recorder->width_ || engine::Screen::height() != recorder->height_) {
            recorder->width_ = engine::Screen::width();
            recorder->height_ = engine::Screen::height();
            if (rec.steps.size() == 1 && rec.steps.front().count == 1) {
                rec.width = recorder->width_;
                rec.height = recorder->height_;
            } else {
                rec.resizes.push_back({rec.FrameCount(), recorder->width_, recorder->height_});
            }
        }
    });
    engine::Input::SetRecorder(
        [recorder](long frame, const std::vector<engine::KeyEvent>& keys, const std::vector<engine::PointerEvent>& pointer) {
            recorder->session_.frames.push_back({frame, keys, pointer});
        });
    return recorder;
}

void SessionRecorder::Stop() {
    engine::Engine::Get().SetTickObserver(nullptr);
    engine::Input::SetRecorder(nullptr);
}

void SessionRecorder::OnApplicationQuit() {
    Stop();
    if (written_) return;
    written_ = true;
    std::string why;
    if (!engine::ReplaceFile(file_, SessionToJson(session_), why)) {
        engine::Log::Error("--record-session: " + why);
        return;
    }
    std::cout << "session: " << session_.FrameCount() << " frames recorded to " << file_ << "\n";
    PrintBoardText(std::cout);
    std::cout.flush();
}

void SessionRecorder::OnDestroy() { Stop(); }
