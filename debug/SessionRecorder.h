#pragma once
// --record-session FILE: keeps what the run receives (see SessionFile) and writes it when the
// run ends through the quit path, with the board as it is then on stdout. Input is heard where
// every frame takes it, so the autoplay's presses are recorded like a player's.
#include <string>

#include "debug/SessionFile.h"
#include "engine/core/Component.h"

class SessionRecorder : public engine::Component {
public:
    // Starts recording the run about to boot: seeds the random source afresh, keeps the data
    // folder's save file and stored settings as they are, hashes the content, and listens to the
    // engine's frames and input. Null, with the reason, when the content cannot be hashed.
    // With a simulated server (its scenario file), its scenario and kept state go along.
    static SessionRecorder* Begin(const std::string& file, const std::string& databaseFile, const std::string& scene, bool debug,
                                  const std::string& serverScenario, std::string& error);

    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Stop();

    std::string file_;
    Session session_;
    int width_ = 0, height_ = 0;
    bool written_ = false;
};
