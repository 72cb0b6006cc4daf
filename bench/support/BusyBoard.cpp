#include "bench/support/BusyBoard.h"

#include "engine/core/Log.h"
#include "flow/GameController.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "debug/Autoplay.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace benchsupport {
namespace {
// Bottles i and i + 7 form a pair, so seven pairs use up all 14 bottles.
constexpr int kPairs = 7;

// Clears the shared tap flag first, so that two touches within one frame both start with it down.
void Touch(BottleController* b) {
    BottlesManager::Instance()->isTapClicked = false;
    BottlesManager::CheckHitBottle(b);
}
}  // namespace

void Step(int frames) { testsupport::StepFrames(frames); }

bool BootBusyBoard(std::string& error, const std::function<void()>& atMainPage) {
    engine::Log::SetEcho(false);
    testsupport::CleanSlate();
    testsupport::GameHarness game;
    if (!game.Boot(std::string(WATERSORT_SOURCE_DIR) + "/content/puzzle_database.json")) {
        error = "the committed content does not load";
        return false;
    }
    // The consent page is pressed away only when it is really open; otherwise the boot goes
    // straight on to the start page.
    if (auto* consent = UIController::GetPage<ProtocolPage>(UIPageId::Protocal); consent && UIController::IsOpened(UIPageId::Protocal)) {
        game.StepSeconds(1.5);
        Autoplay::PressButton(consent->btnAgree);
        game.StepSeconds(0.5);
    }
    auto* start = UIController::GetPage<StartPage>(UIPageId::Start);
    game.StepSeconds(1.5);
    if (!start || !Autoplay::PressButton(start->startBtn)) {
        error = "the start page has no play button to press";
        return false;
    }
    game.StepSeconds(1.5);
    if (atMainPage) atMainPage();
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    int level = -1;
    // Stops at the first match. A null database skips the loop and leaves level at -1, which is
    // reported below.
    for (std::size_t i = 0; db && i < db->LevelData.size() && level < 0; ++i) {
        const auto& l = db->LevelData[i];
        if (l.BottleCount() == 14 && l.playType == PlayType::Default && !l.hasDividingWall) level = static_cast<int>(i);
    }
    if (level < 0) {
        error = "the content has no plain 14-bottle level";
        return false;
    }
    GameController::StartLevel(level);
    game.StepSeconds(2.0);
    auto& bottles = BottlesManager::bottleControllers;
    // The pairing below indexes all 14 bottles, so a board of another size must stop here.
    if (bottles.size() != 14) {
        error = "level " + std::to_string(level) + " shows " + std::to_string(bottles.size()) + " bottles, not 14";
        return false;
    }
    // Pair i and i + 7 share one colour: three units between them, so either can always pour.
    for (int i = 0; i < kPairs; ++i) {
        // Layers and DestTotalAmount are written together so that they agree: 2 units here and 1
        // in the partner.
        bottles[static_cast<size_t>(i)]->Layers = {WaterPuzzle::WaterLayer(2, i)};
        bottles[static_cast<size_t>(i)]->DestTotalAmount = 2;
        bottles[static_cast<size_t>(i + kPairs)]->Layers = {WaterPuzzle::WaterLayer(1, i)};
        bottles[static_cast<size_t>(i + kPairs)]->DestTotalAmount = 1;
    }
    Step(2);
    KeepSevenPoursInFlight();
    // Half a second of frames, so the caller takes over with the first pours already begun.
    Step(30);
    return true;
}

void KeepSevenPoursInFlight() {
    auto& bottles = BottlesManager::bottleControllers;
    // Guards the i + 7 index below when the board is smaller or being rebuilt.
    if (bottles.size() < 2 * kPairs) return;
    for (int i = 0; i < kPairs; ++i) {
        BottleController* a = bottles[static_cast<size_t>(i)];
        BottleController* b = bottles[static_cast<size_t>(i + kPairs)];
        // A pair with either bottle busy is left to finish, which is why this can be called every
        // frame.
        if (a->State != BottleState::Idle || b->State != BottleState::Idle) continue;
        if (BottlesManager::sourceBottle) Touch(BottlesManager::sourceBottle);  // put down a stray selection
        // The fuller bottle is the source. With 3 units in a pair it holds at least 2, so the
        // source is never empty, and the direction turns once the other holds more.
        bool aFuller = a->DestTotalAmount >= b->DestTotalAmount;
        Touch(aFuller ? a : b);
        Touch(aFuller ? b : a);
    }
}

int BottlesInFlight() {
    int n = 0;
    for (BottleController* b : BottlesManager::bottleControllers) n += b->State != BottleState::Idle;
    return n;
}

}  // namespace benchsupport
