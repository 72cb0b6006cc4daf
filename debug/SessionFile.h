#pragma once
// A recorded session: everything a run received that replay needs to play it again to the same
// record and board. The start (random seed, the data folder's save file and stored settings,
// the content's hash, the window size, language, scene and debug switch), every frame's time
// steps, and every key and touch with the frame that received it. One JSON file: a player's
// bug report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

struct SessionFrame {
    long frame = 0;  // the engine's frame count when the events became that frame's
    std::vector<engine::KeyEvent> keys;
    std::vector<engine::PointerEvent> pointer;
};

// A run of frames with the same time steps.
struct SessionSteps {
    long count = 0;
    float unscaledDt = 0;
    double realDt = 0;
};

// The window's size from a frame on.
struct SessionResize {
    long frame = 0;
    int width = 0, height = 0;
};

struct Session {
    std::uint32_t seed = 0;
    std::string contentHash;  // ContentHash of the content the run played
    int width = 720, height = 1280;
    std::string language;  // the system language as the engine reported it
    std::string scene = "loading";
    bool debug = false;
    std::optional<std::string> save;      // the save file's text at the start; none for a first run
    std::optional<std::string> settings;  // the stored settings' text at the start
    std::optional<std::string> serverScenario;  // the simulated server's scenario, when it answered
    std::optional<std::string> serverState;     // and the state it kept at the start
    std::vector<SessionSteps> steps;
    std::vector<SessionResize> resizes;
    std::vector<SessionFrame> frames;

    long FrameCount() const;
};

std::string SessionToJson(const Session& session);
// Nothing, with a one-line reason, for text that is not a whole, sound session of this format.
std::optional<Session> SessionFromJson(const std::string& text, std::string& error);

// A 64-bit hash (16 hex digits) of the puzzle database file and of the other JSON files of the content folder
// (tuning, page layouts, palette): what the rules and the pages are made of. Empty, with the
// reason, when a file cannot be read.
std::string ContentHash(const std::string& databaseFile, const std::string& contentFolder, std::string& error);
