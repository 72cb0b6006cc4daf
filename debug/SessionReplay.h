#pragma once
// --replay FILE: plays a recorded session again with no window. The session's starting save and
// settings go into a data folder of their own, the random source gets the recorded seed, and
// every frame runs on its recorded time steps and receives its recorded keys and touches through
// the engine's input, as the recorded run did. When the last frame has run, the run ends through
// the quit path (saving as the recorded one did) and prints the board as SessionRecorder does.
#include <optional>
#include <string>

#include "debug/SessionFile.h"
#include "engine/core/Component.h"

class SessionReplay : public engine::Component {
public:
    // In the replay's data folder: the simulated server's scenario, when the session had one.
    static constexpr const char* kServerScenarioFile = "SimulatedServer.scenario.json";

    // The session in FILE, checked against the content it is to be played on; nothing, with a
    // one-line reason, for a file that is unreadable, foreign, damaged or of other content.
    static std::optional<Session> Load(const std::string& file, const std::string& databaseFile, std::string& error);
    // Fills dataDir (which must hold no save file) with the session's starting files, and sets the
    // seed, the screen size and the language. False with the reason.
    static bool Prepare(const Session& session, const std::string& dataDir, std::string& error);
    // Plays the prepared session to its end on the engine (the game booted); returns the frames run.
    static long Play(const Session& session);

    void OnApplicationQuit() override;
};
