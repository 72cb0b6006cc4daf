#include "app/assembly/GameAssembly.h"

#include "board/BoardTemplates.h"
#include "flow/GameController.h"
#include "flow/core/Messenger.h"
#include "platform/AnalyticsManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

namespace GameAssembly {
namespace {

// Lives for the process; a clean slate clears the bus under it and Wire subscribes again.
MessengerSubscription& CoinAnalytics() {
    static MessengerSubscription subscription;
    return subscription;
}

}  // namespace

void Wire() {
    GameController::SetBoardTemplates({&BoardTemplates::MakeBottle, &BoardTemplates::MakeSpout,
                                       &BoardTemplates::MakePipe, &BoardTemplates::MakeTapWall});

    RecordManager::SetFirstRunItemsSource([]() -> std::optional<RecordManager::FirstRunItems> {
        const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
        if (!db || db->BackGrounds.empty()) return std::nullopt;
        return RecordManager::FirstRunItems{db->BackGrounds.front().Name, db->Skins.empty() ? "" : db->Skins.front().Name};
    });

    static const int coinAnalyticsKey = 0;
    CoinAnalytics().Reset();
    CoinAnalytics() = Messenger<int>::Listen("OnCoinChange", ListenerKey::Named(&coinAnalyticsKey, "OnCoinChanged"),
                                             [](int change) { Quorlen::Tools::AnalyticsManager::OnCoinChanged(change); });
}

}  // namespace GameAssembly
