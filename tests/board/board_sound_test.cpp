// The board's sounds and its vibration follow the stored sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/CleanSlate.h"

using testsupport::MakeDatabase;
using testsupport::MakeLevel;

namespace {

// Plays one small fixed board with the sound switch on and again with it off, then compares what
// each run left in the audio record and the log. PlayBoard sets the switch after CleanSlate and
// before the board starts, and returns clips and vibrations together as a Played.
constexpr int R = 0, B = 1;

struct Played {
    std::vector<std::string> clips;
    int vibrations = 0;
};

// A refused pour, then the two pours that fill both bottles and finish the board.
Played PlayBoard(bool soundOn) {
    testsupport::CleanSlate();
    engine::Settings::SetInt("sound", soundOn ? 1 : 0);
    int vibrations = 0;
    engine::Log::Subscribe([&](engine::LogLevel, const std::string& m) {
        if (m.rfind("Vibrate", 0) == 0) ++vibrations;
    });
    testsupport::BoardHarness board;
    board.Start(MakeDatabase({MakeLevel({{{{R, 2}}}, {{{R, 2}}}, {{{B, 2}}}, {{{B, 2}}}}, 0)}), 0);
    board.Touch(0);
    board.Touch(2);  // red onto blue: refused
    board.Settle();
    for (int pair : {0, 2}) {
        board.Touch(pair);
        board.Touch(pair + 1);
    }
    board.Settle();
    // The subscriber writes to the local counter by reference, so it must not stay subscribed once
    // this function returns.
    engine::Log::ResetForTests();
    return {engine::Audio::RecentClips(), vibrations};
}

bool Has(const Played& p, const std::string& clip) {
    return std::find(p.clips.begin(), p.clips.end(), clip) != p.clips.end();
}

TEST(BoardSoundTest, SoundSwitchGovernsEveryBoardSoundAndTheVibration) {
    const Played on = PlayBoard(true);
    for (const char* clip : {"PopUp", "PourNegeative", "Pour_2", "FillUp", "Victory"}) EXPECT_TRUE(Has(on, clip)) << clip;
    EXPECT_EQ(on.vibrations, 1);

    const Played off = PlayBoard(false);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(off.clips.empty()) << off.clips.front();
    EXPECT_EQ(off.vibrations, 0);
}

}  // namespace
