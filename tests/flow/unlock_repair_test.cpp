// Unlock lists a save can hold but no play makes are repaired at start-up; a sound record is
// left as it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/UnlockRepair.h"

namespace {

WaterPuzzle::PuzzleDatabase Database() {
    WaterPuzzle::PuzzleDatabase db;
    for (const char* n : {"skin0", "skin1"}) db.Skins.emplace_back().Name = n;
    for (const char* n : {"bg0", "bg1"}) db.BackGrounds.emplace_back().Name = n;
    for (const char* n : {"cap0", "cap1"}) db.Caps.emplace_back().Name = n;
    return db;
}

}  // namespace

TEST(UnlockRepairTest, GivesEveryKindAKnownUnlockedSelection) {
    using Names = std::vector<std::string>;
    using Selection = std::optional<std::string>;
    struct Case {
        const char* what;
        Names unlocked;
        Selection selected;
        Names unlockedAfter;
        Selection selectedAfter;
        size_t notes;
    };
    for (const Case& c : std::vector<Case>{
             {"sound", {"skin0", "skin1"}, "skin1", {"skin0", "skin1"}, "skin1", 0},
             {"empty list with a selection", {}, "skin1", {"skin0"}, "skin0", 2},
             {"only names the database lacks", {"gone"}, "gone", {"gone", "skin0"}, "gone", 1},
             {"only null names (read as none)", {}, std::nullopt, {"skin0"}, "skin0", 2},
             {"selection not unlocked", {"skin1"}, "skin0", {"skin1"}, "skin1", 1},
             {"no selection", {"skin0", "skin1"}, std::nullopt, {"skin0", "skin1"}, "skin0", 1},
             {"unknown first, known later", {"gone", "skin1"}, std::nullopt, {"gone", "skin1"}, "skin1", 1},
         }) {
        RecordData r;
        r.UnlockedBottleNames() = c.unlocked;
        r.SetSelectedBottleName(c.selected);
        r.UnlockBgNames() = {"bg1"};
        r.SetSelectedBgName("bg1");
        r.UnlockedCapNames() = {"cap0"};
        r.SetSelectCapName("cap0");
        const auto notes = RepairUnlocks(r, Database());
        EXPECT_EQ(r.UnlockedBottleNames(), c.unlockedAfter) << c.what;
        EXPECT_EQ(r.SelectedBottleName(), c.selectedAfter) << c.what;
        EXPECT_EQ(notes.size(), c.notes) << c.what;
        EXPECT_EQ(r.UnlockBgNames(), Names{"bg1"}) << c.what;
        EXPECT_EQ(r.SelectedBgName(), Selection("bg1")) << c.what;
    }
}

TEST(UnlockRepairTest, RepairsBackgroundsAndCapsTheSameWay) {
    RecordData r;
    r.UnlockedBottleNames() = {"skin0"};
    r.SetSelectedBottleName("skin0");
    r.SetSelectedBgName("bg1");
    r.UnlockedCapNames() = {"cap1"};
    const auto notes = RepairUnlocks(r, Database());
    EXPECT_EQ(r.UnlockBgNames(), std::vector<std::string>{"bg0"});
    EXPECT_EQ(r.SelectedBgName(), std::optional<std::string>("bg0"));
    EXPECT_EQ(r.SelectCapName(), std::optional<std::string>("cap1"));
    EXPECT_EQ(notes.size(), 3u);
}
