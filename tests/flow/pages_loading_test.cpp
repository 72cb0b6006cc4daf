// The loading scene: start-up of the services, the progress text, and the held activation of
// the game scene until the bar is full and the load has reached 90 %.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/pages/LoadingScene.h"
#include "flow/services/Loc.h"
#include "platform/AppManager.h"
#include "tests/support/CleanSlate.h"

namespace {

// Drives the loading scene frame by frame with a hand-held AsyncOperation, so the bar's filling
// and the load's progress can be varied apart from each other. Activation needs both, and the
// tests hold one back while the other is ready. The scene-switch test leaves the scene's own
// loader in place and lets the engine change scenes. Log lines are gathered from before the scene
// is built, since start-up writes the first of them.
class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
    }
    // The loading scene on a load the test drives.
    SceneLoading* BuildWithLoad(std::shared_ptr<engine::AsyncOperation> op) {
        LoadingScene::Build();
        auto* loading = engine::FindObjectOfType<SceneLoading>();
        // The loader is swapped after Build and before the first stepped frame, so these tests
        // rely on Build not asking for the load itself. The lambda holds a copy of the shared
        // pointer, so the scene and the test look at one operation.
        loading->loadSceneAsync = [op](const std::string& scene) {
            EXPECT_EQ(scene, "Game");
            return op;
        };
        return loading;
    }
    std::vector<std::string> log;
};

TEST_F(LoadingSceneTest, CreationStartsTheServicesAtSixtyFramesInTheSystemLanguage) {
    // Set before Build, because start-up turns the system language into the game's own:
    // "ChineseSimplified" becomes "Chinese".
    engine::Services::SetSystemLanguage("ChineseSimplified");
    LoadingScene::Build();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Game Start");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_NE(Quorlen::Tools::AppManager::platformHandler, nullptr);
    EXPECT_EQ(Loc::CurrentLanguage(), "Chinese");
}

TEST_F(LoadingSceneTest, TheProgressTextCountsUpInStepsOfNineThenShowsAHundredAndStops) {
    auto op = std::make_shared<engine::AsyncOperation>();
    SceneLoading* loading = BuildWithLoad(op);
    std::vector<std::string> shown;
    // Twelve frames fill the bar; the other eight show that the text stays put. A text is kept
    // when it differs from the last one, so repeats add no entry.
    for (int frame = 0; frame < 20; ++frame) {
        testsupport::StepFrames(1);
        if (shown.empty() || shown.back() != loading->text->text) shown.push_back(loading->text->text);
    }
    const std::string term = Loc::Get("idt_Loading");
    std::vector<std::string> expected;
    // Eleven texts, 9% to 99%. One more step of nine would give 108, and the text expected there
    // is 100%.
    for (int p = 9; p <= 99; p += 9) expected.push_back(term + std::to_string(p) + "%");
    expected.push_back(term + "100%");
    EXPECT_EQ(shown, expected);
    EXPECT_FLOAT_EQ(loading->slider->value(), 1.0f);
}

TEST_F(LoadingSceneTest, ASlowLoadKeepsTheFullBarWaitingUntilNinetyPercent) {
    auto op = std::make_shared<engine::AsyncOperation>();
    BuildWithLoad(op);
    op->progress = 0.5f;
    // Far more than the twelve frames the bar needs, so from here the load alone holds activation
    // back. The limit is inclusive: 0.89 is refused and 0.9 accepted one frame later.
    testsupport::StepFrames(40);
    EXPECT_FALSE(op->allowSceneActivation);
    op->progress = 0.89f;
    testsupport::StepFrames(1);
    EXPECT_FALSE(op->allowSceneActivation);
    op->progress = 0.9f;
    testsupport::StepFrames(1);
    EXPECT_TRUE(op->allowSceneActivation);
}

TEST_F(LoadingSceneTest, AFastLoadStillWaitsForTheBarToFill) {
    auto op = std::make_shared<engine::AsyncOperation>();
    SceneLoading* loading = BuildWithLoad(op);
    op->progress = 0.9f;
    // With the load ready from the start, eleven steps bring the bar to 0.99. The twelfth fills it
    // and must allow activation in that same frame.
    testsupport::StepFrames(11);
    EXPECT_LT(loading->slider->value(), 1.0f);
    EXPECT_FALSE(op->allowSceneActivation);
    testsupport::StepFrames(1);
    EXPECT_TRUE(op->allowSceneActivation);
}

TEST_F(LoadingSceneTest, TheGameSceneReplacesTheLoadingSceneOnceTheBarIsFull) {
    auto& engine = engine::Engine::Get();
    engine.RegisterScene(LoadingScene::kName, &LoadingScene::Build);
    // The marker object proves that the next scene's builder ran, which the scene name alone would
    // not.
    engine.RegisterScene(LoadingScene::kNextScene, [] { engine::GameObject::Create("GameMarker"); });
    engine.LoadScene(LoadingScene::kName);
    ASSERT_EQ(engine.activeScene()->name(), "Loading");

    testsupport::StepFrames(11);
    EXPECT_EQ(engine.activeScene()->name(), "Loading");
    testsupport::StepFrames(1);
    EXPECT_EQ(engine.activeScene()->name(), "Game");
    EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<SceneLoading>(true), nullptr);
}

TEST(LoadingProgressText, ShowsTheBarValueAsAPercentageInItsShortestForm) {
    const std::string term = Loc::Get("idt_Loading");
    EXPECT_EQ(SceneLoading::ProgressText(0.27f), term + "27%");
    // A fraction is kept when there is one, while 27% and 100% carry no trailing ".0".
    EXPECT_EQ(SceneLoading::ProgressText(0.545f), term + "54.5%");
    EXPECT_EQ(SceneLoading::ProgressText(1.0f), term + "100%");
    EXPECT_EQ(SceneLoading::ProgressText(0.0f), term + "0%");
}

}  // namespace
