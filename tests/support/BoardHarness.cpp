#include "tests/support/BoardHarness.h"

#include <cstdio>

#include "board/BoardScene.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "flow/GameController.h"
#include "tests/support/CleanSlate.h"

namespace testsupport {

WaterPuzzle::LevelData MakeLevel(const std::vector<BottleSpec>& filled, int empty, bool wall) {
    WaterPuzzle::LevelData level;
    level.FullBottleCount = static_cast<int>(filled.size());
    level.EmptyBottleCount = empty;
    level.hasDividingWall = wall;
    for (const auto& bottleSpec : filled) {
        // The spec {{1, 2}, {3, 1}} has colour 1 at the bottom; it is stored as (1, 3), then (2,
        // 1), reversed and with the amount before the colour.
        WaterPuzzle::BottleData b;
        b.bottleType = bottleSpec.type;
        // Level data lists layers from the top down.
        for (auto it = bottleSpec.layers.rbegin(); it != bottleSpec.layers.rend(); ++it) b.WaterLayers.emplace_back(it->second, it->first);
        level.BottleData.push_back(b);
    }
    return level;
}

std::shared_ptr<WaterPuzzle::PuzzleDatabase> MakeDatabase(std::vector<WaterPuzzle::LevelData> levels) {
    auto db = std::make_shared<WaterPuzzle::PuzzleDatabase>();
    db->LevelData = std::move(levels);
    // Entry 0 is (0, 1, 0.5) and entry 6 is (0.5, 0.5, 0.5); colour indices from 0 to 11 have an
    // entry.
    for (int i = 0; i < 12; ++i) db->Palette.push_back({i / 12.0f, 1 - i / 12.0f, 0.5f, 1});
    return db;
}

void BoardHarness::Start(std::shared_ptr<WaterPuzzle::PuzzleDatabase> db, int levelIndex) {
    db_ = std::move(db);
    BoardScene::Build(db_);
    GameController::setLevelData(db_->GetLevel(levelIndex));
    BottlesManager::InitBottles();
    Settle();
}

void BoardHarness::Touch(int bottle) {
    // The flag is shared and outlives the call, so both touch methods set it before the hit check.
    BottlesManager::Instance()->isTapClicked = false;
    BottlesManager::CheckHitBottle(Bottle(bottle));
}

void BoardHarness::TouchTap(int bottle) {
    BottlesManager::Instance()->isTapClicked = true;
    BottlesManager::CheckHitBottle(Bottle(bottle));
}

bool BoardHarness::Settle() {
    // At most 3600 frames, or 60 seconds at 1/60 s each. The step comes before the check, so even
    // a resting board advances one frame.
    for (int i = 0; i < 60 * 60; ++i) {
        StepFrames(1);
        if (BottlesManager::IsAtRest() && !BottlesManager::PourEndsPending()) return true;
    }
    return false;
}

BottleController* BoardHarness::Bottle(int i) const {
    // at() throws when the index is out of range; a negative one becomes a huge size_t and throws
    // too.
    return BottlesManager::bottleControllers.at(static_cast<size_t>(i));
}

int BoardHarness::Count() const { return static_cast<int>(BottlesManager::bottleControllers.size()); }

std::string BoardHarness::Describe(int bottle) const {
    std::string out;
    for (auto& l : Bottle(bottle)->Layers) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%d:%.2f", out.empty() ? "" : " ", l.ColorIndex, static_cast<double>(l.Amount));
        out += buf;
    }
    return out;
}

}  // namespace testsupport
