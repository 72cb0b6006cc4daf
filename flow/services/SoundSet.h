#pragma once
// The named sound effects and music tracks of the audio player, by clip name (files of
// content/sounds, resolved by the audio back end). An empty name means no clip.
#include <string>
#include <vector>

struct SoundSet {
    std::string Click = "Click";                  // every button
    std::string Open = "Open";
    std::string Close = "Close";
    std::string PopUp = "PopUp";
    std::string Equip = "Equip";
    std::string RandomResult = "RandomResult";
    std::string Withdrawal = "Withdrawal";
    std::string Victory = "Victory";
    std::string FillUp = "FillUp";
    // A pour of k units plays the k-th clip.
    std::vector<std::string> Pour{"Pour_1", "Pour_2", "Pour_3", "Pour_4"};
    std::string PourNegeative = "PourNegeative";  // refused pour
    std::string Fail = "Fail";
    std::string Bottle = "Bottle";                // in the set, played by nothing
    std::string Random = "Random";                // in the set, played by nothing

    // Background tracks, one picked at random each time the music starts.
    std::vector<std::string> Music{"music_0", "music_1", "music_2"};
};
