#pragma once
// The game executable's command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;          // quit after N frames
    std::string dataDir;                 // persistent data folder override
    std::string contentFile;             // puzzle database override (rules runner and game)
    std::string lang;                    // "en" or "zh": overrides the system language
    std::string screenshot;              // PNG path: render frame N (--frames) to it and quit
    std::optional<int> level;            // rules runner: main level index
    std::optional<unsigned> seed;        // seeds the game's random numbers, for runs that compare byte for byte
    std::optional<int> challenge;        // rules runner: challenge level index
    std::optional<int> normalChallenge;  // rules runner: normal-challenge level index
    std::optional<std::string> taps;     // rules runner: comma-separated items
    bool noSettle = false;               // rules runner: one frame per item, rest only at the end
    std::optional<int> autoplay;         // play N levels as a player would, with the solver
    bool economy = false;                // autoplay also watches, withdraws and spends as a player
    bool challenges = false;             // with --autoplay: also play the two challenge modes
    std::string show;                    // open this page once the first level is in play (PageShow)
    int width = 720, height = 1280;      // window size
    std::string scene = "loading";       // the scene the run starts in (GameScenes::StartScenes)
    bool debug = false;                  // the debug console for this run (GameDefine.Debug)
    std::string recordSession;           // write what the run receives to this file (SessionRecorder)
    std::string replay;                  // play this recorded session again (SessionReplay)
    std::string server;                  // scenario of the simulated withdrawal server (SimulatedServer)
    std::optional<engine::LogLevel> logLevel;  // least level echoed to stderr (--log-level, else the environment)
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and fills error with a one-line message.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// Without --log-level, the level named by the environment variable WATERSORT_LOG_LEVEL (its
// value, or null when unset); false with a one-line error for a name that is no level.
bool TakeLogLevelFromEnvironment(AppOptions& options, const char* environment, std::string& error);
