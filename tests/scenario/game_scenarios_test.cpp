// Whole-game scenarios: the real scenes, pages and board, driven through the pointer path.
#include <gtest/gtest.h>

#include "debug/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/UIController.h"
#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"
#include "rewards/RedEnvelopePage.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;

namespace {

class GameScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        ASSERT_TRUE(game.Boot(WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json"));
    }
    // Agree to the terms and press Play, as a new player does.
    void StartPlaying() { ASSERT_TRUE(game.StartPlaying()); }
    // A pour from a to b through two touches, then the pour and its end run out.
    void Pour(int a, int b) {
        game.TouchBottle(a);
        game.TouchBottle(b);
        game.StepSeconds(3.5);
    }
    GameHarness game;
};

TEST_F(GameScenarioTest, TheFirstLevelEndsWithTheFixedRedEnvelope) {
    StartPlaying();
    ASSERT_EQ(RecordManager::RecordData().CurLevelIndex(), 0);
    Pour(0, 1);
    EXPECT_TRUE(BottlesManager::IsDone());
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::RedEnvelope));
    auto* envelope = UIController::GetPage<RedEnvelopePage>(UIPageId::RedEnvelope);
    EXPECT_DOUBLE_EQ(envelope->redEnvelopeCash, 3.88);
    EXPECT_NE(envelope->rmbText->text.find("3.88"), std::string::npos) << envelope->rmbText->text;
}

TEST_F(GameScenarioTest, UndoingAPourThatCappedABottleTakesTheCapOff) {
    StartPlaying();
    GameController::NextLevel(false);
    game.StepSeconds(1.5);
    auto& bottles = BottlesManager::bottleControllers;
    ASSERT_GE(bottles.size(), 3u);
    // Make bottle 0 hold two units of the colour that bottle 1 tops with two units.
    int colour = bottles[1]->TopLayer().ColorIndex;
    bottles[0]->Layers = {WaterPuzzle::WaterLayer(2, colour)};
    bottles[0]->DestTotalAmount = 2;
    bottles[1]->Layers = {WaterPuzzle::WaterLayer(2, colour)};
    bottles[1]->DestTotalAmount = 2;
    Pour(0, 1);
    ASSERT_TRUE(bottles[1]->IsDone());
    ASSERT_TRUE(bottles[1]->_cap->activeSelf());
    BottlesManager::Undo();
    EXPECT_FALSE(bottles[1]->_cap->activeSelf());
    EXPECT_NEAR(bottles[0]->Layers.back().Amount, 2, 0.1);
}

TEST_F(GameScenarioTest, RestartBringsBackOneExtraBottle) {
    StartPlaying();
    int before = static_cast<int>(BottlesManager::bottleControllers.size());
    BottlesManager::AddEmptyBottle();
    BottlesManager::AddEmptyBottle();
    EXPECT_EQ(static_cast<int>(BottlesManager::bottleControllers.size()), before + 2);
    BottlesManager::ResetBottles();
    game.StepSeconds(1.5);
    EXPECT_EQ(static_cast<int>(BottlesManager::bottleControllers.size()), before + 1);
    EXPECT_TRUE(BottlesManager::bottleControllers.back()->IsEmpty());
}

TEST_F(GameScenarioTest, TheStepLimitOfAChallengeLevelOpensTheFailurePage) {
    StartPlaying();
    const auto* db = GameController::LevelDatabase();
    int index = -1;
    for (size_t i = 0; i < db->ChallengeLevelData.size(); ++i)
        if (db->ChallengeLevelData[i].restrictType == WaterPuzzle::RestrictType::Steps) {
            index = static_cast<int>(i);
            break;
        }
    ASSERT_GE(index, 0);
    // The failure page is a later page; stand in for it so that its opening can be seen.
    auto* go = engine::GameObject::Create("ChallengeLevelFailedStandIn");
    auto* failed = go->AddComponent<UIBasePage>();
    go->SetActive(false);
    UIController::RegisterPage(UIPageId::ChallengeLevelFailed, failed);

    GameController::StartChallengeLevel(index);
    game.StepSeconds(1.5);
    int steps = GameController::LevelData()->steps;
    // Pour one colour into an empty bottle, then back and forth between two empty bottles.
    auto& bottles = BottlesManager::bottleControllers;
    int a = -1, b = -1, c = -1;
    for (int i = 0; i < static_cast<int>(bottles.size()); ++i) {
        auto* bottle = bottles[static_cast<size_t>(i)];
        if (bottle->IsEmpty()) {
            if (b < 0) b = i;
            else if (c < 0) c = i;
        } else if (a < 0 && bottle->bottleType == WaterPuzzle::BottleType::Normal && !bottle->IsDone()) a = i;
    }
    ASSERT_GE(a, 0);
    ASSERT_GE(c, 0) << "a step challenge with two empty bottles";
    for (int move = 0; move < steps; ++move) {
        EXPECT_FALSE(failed->gameObject()->activeSelf()) << "move " << move;
        if (move == 0) Pour(a, b);
        else if (move % 2 == 1) Pour(b, c);
        else Pour(c, b);
    }
    EXPECT_TRUE(failed->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<int>(BottlesManager::MoveOpStack.size()), steps);
}

}  // namespace
