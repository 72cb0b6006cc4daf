#include "app/assembly/GameAssembly.h"

#include "board/BoardTemplates.h"
#include "board/BottlesManager.h"
#include "board/GuideController.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "record/RecordEvents.h"
#include "flow/pages/MainPage.h"
#include "platform/AnalyticsManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

namespace GameAssembly {
namespace {

// Lives for the process; a clean slate clears the bus under it and Wire subscribes again.
EventConnection& CoinAnalytics() {
    static EventConnection subscription;
    return subscription;
}

// The board decides; the game controller, the pages, the guide and the record hear of it here.
void WireBoard() {
    BoardHooks& h = BottlesManager::hooks;
    h.levelInPlay = [] { return GameController::LevelData(); };
    h.inChallenge = [] { return GameController::InChallenge(); };
    h.retrySteps = [] { return GameController::retrySteps(); };
    h.recordLevelIndex = [] {
        auto* rm = RecordManager::Instance();
        return rm ? rm->RecordData().CurLevelIndex() : 0;
    };
    h.levelStopped = [] { return UIController::IsOpened(UIPageId::ChallengeLevelFailed); };
    h.bottleFull = [](bool v) { GameController::setIsBottleFull(v); };
    h.colorWrong = [](bool v) { GameController::setIsColorWrong(v); };
    h.bottleClicked = [] { GameController::setBottleClicked(true); };
    h.stepsChanged = [] { MainPage::UpdateChallengeSteps(); };
    h.stepsRunOut = [] { UIController::Open(UIPageId::ChallengeLevelFailed); };
    h.pourGuide = [] {
        if (auto* guide = GuideController::Instance()) guide->BottleGuideDisplay();
    };
    h.tapGuideHide = [] {
        if (auto* guide = GuideController::Instance()) guide->BottleTapGuideHide();
    };
    h.pourEnded = [](bool solved) { GameController::OnPourEnded(solved); };
    GameController::SetBoardCalls({[](const GameController::BoardTemplateSet& t) {
                                       BottlesManager::PrepareBoard(t.bottle, t.spout, t.pipe, t.tapWall);
                                   },
                                   &BottlesManager::StartLevel});
}

}  // namespace

void Wire() {
    WireBoard();
    GameController::SetBoardTemplates({&BoardTemplates::MakeBottle, &BoardTemplates::MakeSpout,
                                       &BoardTemplates::MakePipe, &BoardTemplates::MakeTapWall});

    RecordManager::SetFirstRunItemsSource([]() -> std::optional<RecordManager::FirstRunItems> {
        const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
        if (!db || db->BackGrounds.empty()) return std::nullopt;
        return RecordManager::FirstRunItems{db->BackGrounds.front().Name, db->Skins.empty() ? "" : db->Skins.front().Name};
    });

    CoinAnalytics() =
        Events::OnCoinChange.Listen([](int change) { Quorlen::Tools::AnalyticsManager::OnCoinChanged(change); });
}

}  // namespace GameAssembly
