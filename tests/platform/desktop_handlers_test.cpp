// The desktop handlers: canned replies, delayed withdrawal records, simulated adverts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AppManager.h"
#include "platform/desktop/AdsDummyController.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "platform/desktop/PCHandler.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/ScreenBoxes.h"

using namespace Quorlen::Tools;

// The platform tests go through AppManager's static calls and check what reaches the passed
// callback, either inside the call or after stepped frames. The advert tests call AdsDummyHandler
// directly, then read the overlay it built and press its buttons. Each fixture starts from
// CleanSlate. PCHandlerTest subscribes to the log and replaces the URL opener before
// AppManager::Init, so messages from Init are collected too and page requests end up in a list.
class PCHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
        engine::Services::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
        AppManager::Init();
    }
    std::vector<std::string> log, opened;
};

TEST_F(PCHandlerTest, PlayerDataAnswersAtOnceWithSuccessFalse) {
    // The count is compared with 1 right after the call, with no frame stepped between, so it
    // catches a late answer as well as a repeated one.
    int calls = 0;
    AppManager::GetPlayerData([&](bool success, const std::optional<PlayerData>& data) {
        ++calls;
        EXPECT_FALSE(success);
        // The canned figures come along, but a caller acting only on success ignores them.
        ASSERT_TRUE(data.has_value());
        // A failed ASSERT above returns only from this lambda. That keeps the dereference here off
        // an empty optional, while the test body still goes on to check the count.
        EXPECT_EQ(data->data.videonum, 10);
    });
    EXPECT_EQ(calls, 1);
    AppManager::GetPlayerData(nullptr);  // no callback: nothing happens, nothing breaks
}

TEST_F(PCHandlerTest, WithdrawConfigAndWithdrawAnswerAtOnce) {
    std::optional<WithdrawConfig> config;
    AppManager::GetWithdrawConfig([&](bool success, const std::optional<WithdrawConfig>& c) {
        EXPECT_TRUE(success);
        config = c;
    });
    ASSERT_TRUE(config.has_value());
    // The size is asserted before entries 0 and 1 are read, since indexing a shorter vector would
    // be undefined.
    ASSERT_EQ(config->withdrawConfig.size(), 4u);
    EXPECT_EQ(config->withdrawConfig[0].cash, 30);
    EXPECT_EQ(config->withdrawConfig[1].videonumlimiit, 14);

    // The canned tiers carry degrees 1 to 4, so 99 names no tier. It still gets the same reply,
    // which shows that the desktop answer does not depend on the degree.
    for (int degree : {1, 4, 99}) {
        // A fresh optional for each degree keeps an earlier reply from hiding a callback that did
        // not run this time.
        std::optional<WithdrawStatus> status;
        AppManager::Withdraw(degree, 1234.5f, [&](bool success, const std::optional<WithdrawStatus>& s) {
            EXPECT_TRUE(success);
            status = s;
        });
        ASSERT_TRUE(status.has_value()) << degree;
        EXPECT_EQ(status->ec, 0);
        EXPECT_EQ(status->status, 0);
    }
}

TEST_F(PCHandlerTest, WithdrawRecordArrivesAfterOneSecondOfGameTime) {
    int calls = 0;
    std::optional<WithdrawRecord> record;
    AppManager::GetWithdrawRecord([&](bool success, const std::optional<WithdrawRecord>& r) {
        ++calls;
        EXPECT_TRUE(success);
        record = r;
    });
    EXPECT_EQ(calls, 0) << "not at once";
    // The two steps bracket the delay between 55 and 65 frames. At a sixtieth of a second per
    // frame that is about 0.92 to 1.08 seconds.
    testsupport::StepFrames(55);
    EXPECT_EQ(calls, 0);
    testsupport::StepFrames(10);
    ASSERT_EQ(calls, 1);
    // The optional is tested first, so the size is read only when a record came.
    ASSERT_TRUE(record && record->data.size() == 1);
    EXPECT_EQ(record->data[0].insertTime, "2021-07-26 15:27:15");
    // Nearly two further delays pass here, enough for a repeating timer to show itself as a second
    // call.
    testsupport::StepFrames(120);
    EXPECT_EQ(calls, 1) << "exactly once";
}

TEST_F(PCHandlerTest, WithdrawRecordAtDoubleSpeedComesAfterHalfASecondOfRealTime) {
    engine::Time::setTimeScale(2);
    bool answered = false;
    AppManager::GetWithdrawRecord([&](bool, const std::optional<WithdrawRecord>&) { answered = true; });
    // Real time is taken just after the request. The loop below also uses it as a limit, giving up
    // after two real seconds rather than spinning forever when no answer comes.
    const double start = engine::Time::realtimeSinceStartup();
    while (!answered && engine::Time::realtimeSinceStartup() - start < 2) testsupport::StepFrames(1);
    ASSERT_TRUE(answered);
    // One second of game time at scale 2 lasts 1 / 2 = 0.5 real seconds. The answer can only be
    // noticed after a whole frame, hence the tolerance of 2 / 60, about 0.033.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 0.5, 2.0 / 60);
}

TEST_F(PCHandlerTest, DocumentPagesOpenTheConfiguredAddresses) {
    AppManager::ShowUserProtocolDetail();
    AppManager::ShowPrivacyPolicyDetail();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], AppManager::appConfigs->UserProtocolURL);
    EXPECT_EQ(opened[1], AppManager::appConfigs->PrivacyPolicyURL);
    // Only the page name is fixed here. The rest of the address comes from the configuration and
    // may change without touching this test.
    EXPECT_TRUE(opened[0].ends_with("/conditioncn.html"));
    EXPECT_TRUE(opened[1].ends_with("/privacycn.html"));
    // The search compares whole messages, so any added text in the log line would fail it.
    EXPECT_NE(std::find(log.begin(), log.end(), "PCHandler ShowUserProtocolDetail"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "PCHandler ShowPrivacyPolicyDetail"), log.end());
}

TEST_F(PCHandlerTest, ANonWebAddressIsNeverOpened) {
    // Working on a copy leaves AppManager's own configuration as it was loaded.
    AppConfigs configs = *AppManager::appConfigs;
    configs.UserProtocolURL = "file:///etc/passwd";
    // This is the same instance AppManager forwards to, so the next call sees the changed address.
    // Init takes a pointer, and the local copy outlives that call.
    PCHandler::Instance()->Init(&configs);
    AppManager::ShowUserProtocolDetail();
    EXPECT_TRUE(opened.empty());
}

// Uses the advert handler without AppManager::Init and with a null configuration. The overlay
// pointer has to be read after Init, because each Init makes a new overlay.
class AdsDummyTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        handler = AdsDummyHandler::Instance();
        handler->Init(nullptr);
        overlay = handler->adsDummyController;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // overlay without checking it again.
        ASSERT_NE(overlay, nullptr);
    }
    AdsDummyHandler* handler = nullptr;
    AdsDummyController* overlay = nullptr;
};

TEST_F(AdsDummyTest, OverlayStartsHiddenAndSurvivesSceneLoads) {
    EXPECT_FALSE(overlay->bannerObject->activeSelf());
    EXPECT_FALSE(overlay->interstitialObject->activeSelf());
    EXPECT_FALSE(overlay->rewardedVideoObject->activeSelf());
    EXPECT_FALSE(overlay->nativeContainer->activeSelf());
    // The blocker is switched through its component's enabled flag, whereas the panels are
    // switched through their objects' active flag.
    EXPECT_FALSE(overlay->aMask->enabled());
    EXPECT_NE(overlay->canvas, nullptr);
    EXPECT_EQ(overlay->bannerRectTransform, engine::AsRect(overlay->bannerObject->transform()));
    EXPECT_EQ(overlay->gameObject()->scene(), engine::Engine::Get().persistentScene());
}

TEST_F(AdsDummyTest, FullScreenVideoShowsTheInterstitialPanelWithTheBlocker) {
    handler->ShowFullScreenVideo("Level_Finished");
    EXPECT_TRUE(overlay->interstitialObject->activeSelf());
    EXPECT_TRUE(overlay->aMask->enabled());
    // Like a real advert it counts down before it can be closed.
    EXPECT_FALSE(overlay->closeInterstitial->Press());
    ASSERT_NE(overlay->interstitialCountdown, nullptr);
    EXPECT_TRUE(overlay->interstitialCountdown->gameObject()->activeSelf());
    EXPECT_NE(overlay->interstitialCountdown->text.find('1'), std::string::npos) << overlay->interstitialCountdown->text;
    testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
    EXPECT_FALSE(overlay->interstitialCountdown->gameObject()->activeSelf());
    EXPECT_TRUE(overlay->closeInterstitial->Press());
    EXPECT_FALSE(overlay->interstitialObject->activeSelf());
    EXPECT_FALSE(overlay->aMask->enabled());
}

TEST_F(AdsDummyTest, RewardOnlyThroughTheRewardButtonAndOnlyOnce) {
    int rewards = 0;
    handler->ShowRewardVideo("undo", [&] { ++rewards; });
    EXPECT_EQ(handler->RewardVideoId(), "undo");
    EXPECT_TRUE(overlay->rewardedVideoObject->activeSelf());
    EXPECT_FALSE(overlay->getVideoReward->Press()) << "a reward before the video's wait";
    EXPECT_FALSE(overlay->closeRewardedVideo->Press());
    testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
    EXPECT_TRUE(overlay->closeRewardedVideo->Press());
    EXPECT_FALSE(overlay->rewardedVideoObject->activeSelf());
    EXPECT_EQ(rewards, 0) << "closing gives nothing";
    EXPECT_TRUE(handler->HasWaitingReward()) << "the callback waits until replaced";

    handler->ShowRewardVideo("level", [&] { rewards += 10; });
    testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
    EXPECT_TRUE(overlay->getVideoReward->Press());
    EXPECT_FALSE(overlay->rewardedVideoObject->activeSelf());
    EXPECT_EQ(rewards, 10) << "only the newest video's reward";
    EXPECT_EQ(handler->RewardVideoId(), "");
    handler->OnRewardVideoWatched();
    EXPECT_EQ(rewards, 10) << "exactly once";
}

TEST_F(AdsDummyTest, ARewardThatStartsAnotherVideoKeepsThatVideosReward) {
    int second = 0;
    // The inner call registers a new reward while the outer one is still running. The handler must
    // let go of the old id and callback before running it; clearing them afterwards would wipe the
    // new registration.
    handler->ShowRewardVideo("undo", [&] { handler->ShowRewardVideo("Double_Bonus_LevelEnd", [&] { ++second; }); });
    handler->OnRewardVideoWatched();
    EXPECT_EQ(handler->RewardVideoId(), "Double_Bonus_LevelEnd");
    EXPECT_TRUE(overlay->rewardedVideoObject->activeSelf());
    overlay->GetVideoReward();
    EXPECT_EQ(second, 1);
}

// The card and the video at every shape a player has: every part on screen and clear of the others,
// the words drawn at no less than 70% of their size on a phone 720 pixels wide, for the same short
// side (a wide window used to leave them at the height's fit, 56%).
TEST_F(AdsDummyTest, TheCardAndTheVideoReadOnEveryWindowShape) {
    using testsupport::BoxOf;
    using testsupport::ScreenBox;
    for (const testsupport::WindowCase& win : testsupport::PlayerWindows()) {
        if (std::string(win.language) != "English") continue;  // the overlay speaks the system's language
        SCOPED_TRACE(testsupport::WindowCaseName(win));
        engine::Screen::SetSize(win.w, win.h);
        engine::Canvas::UpdateAllLayouts();
        const ScreenBox window{0, 0, static_cast<float>(win.w), static_cast<float>(win.h)};
        const float shortSide = static_cast<float>(std::min(win.w, win.h));
        auto part = [](engine::GameObject* holder, const char* name) -> engine::Transform* {
            for (int i = 0; i < holder->transform()->childCount(); ++i)
                if (holder->transform()->GetChild(i)->gameObject()->name() == name) return holder->transform()->GetChild(i);
            ADD_FAILURE() << "no " << name;
            return nullptr;
        };
        auto check = [&](engine::GameObject* holder, std::initializer_list<const char*> paths) {
            std::vector<std::pair<const char*, ScreenBox>> boxes;
            for (const char* path : paths) {
                engine::Transform* t = part(holder, path);
                if (!t) continue;
                const ScreenBox box = BoxOf(t);
                EXPECT_TRUE(box.Inside(window)) << path << " leaves the window";
                for (const auto& [other, otherBox] : boxes) EXPECT_FALSE(box.Overlaps(otherBox)) << path << " lies over " << other;
                boxes.emplace_back(path, box);
                if (t->gameObject()->GetComponent<engine::Text>()) {
                    EXPECT_GE(t->lossyScale().y * 720.0f / shortSide, 0.7f) << path << " is drawn too small";
                }
            }
        };

        handler->ShowInterstitial("In_Level");
        testsupport::StepSeconds(0.1);
        engine::Canvas::UpdateAllLayouts();
        EXPECT_TRUE(BoxOf(overlay->interstitialObject->transform()).Inside(window)) << "the card leaves the window";
        check(overlay->interstitialObject, {"AdBadge", "Picture", "Caption", "Countdown"});
        testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
        engine::Canvas::UpdateAllLayouts();
        EXPECT_TRUE(BoxOf(overlay->closeInterstitial->transform()).Inside(BoxOf(overlay->interstitialObject->transform())))
            << "the close button pokes out of the card";
        check(overlay->interstitialObject, {"AdBadge", "Picture", "Caption", "CloseInterstitial"});
        overlay->CloseInterstitial();

        handler->ShowRewardVideo("undo", [] {});
        testsupport::StepSeconds(0.1);
        engine::Canvas::UpdateAllLayouts();
        check(overlay->videoContent, {"AdBadge", "Play", "Caption", "Countdown"});
        testsupport::StepSeconds(Quorlen::Tools::AdsDummyController::kCloseAfterSeconds + 0.1);
        engine::Canvas::UpdateAllLayouts();
        check(overlay->videoContent, {"AdBadge", "Play", "Caption", "CloseRewardedVideo", "GetVideoReward"});
        overlay->CloseRewardedVideo();
    }
    engine::Screen::SetSize(720, 1280);
}

TEST_F(AdsDummyTest, BannerSpansTheFullWidthAtTheChosenEdge) {
    handler->ShowBanner("Level_Start", BannerPos::Top);
    engine::RectTransform* r = overlay->bannerRectTransform;
    EXPECT_TRUE(overlay->bannerObject->activeSelf());
    EXPECT_EQ(r->pivot(), (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(r->anchorMin(), (engine::Vec2{0, 1}));
    EXPECT_EQ(r->anchorMax(), (engine::Vec2{1, 1}));
    // With pivot and anchors all on the same edge, a zero offset makes the strip touch that edge.
    // The anchors running from x 0 to 1 stretch it across the width.
    EXPECT_EQ(r->anchoredPosition(), (engine::Vec2{0, 0}));
    handler->ShowBanner("", BannerPos::Bottom);
    EXPECT_EQ(r->pivot(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(r->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(r->anchorMax(), (engine::Vec2{1, 0}));
    handler->HideBanner();
    EXPECT_FALSE(overlay->bannerObject->activeSelf());
    // An unknown position leaves the strip where it is.
    overlay->SetBannerPosition(static_cast<BannerPos>(7));
    // Still the pivot from the Bottom call above; hiding the strip did not reset it either.
    EXPECT_EQ(r->pivot(), (engine::Vec2{0.5f, 0}));
}

TEST_F(AdsDummyTest, NativeAdvertIsPlacedInCanvasUnitsTruncated) {
    const float s = overlay->canvas->scaleFactor();
    // The expected values below divide by the scale, so zero has to be ruled out first.
    ASSERT_GT(s, 0);
    handler->ShowNativeAd("n", 301, 151, 640, 333);
    engine::RectTransform* r = overlay->nativeRectTransform;
    EXPECT_TRUE(overlay->nativeContainer->activeSelf());
    // The y offset is negated, since the argument counts downwards while canvas y grows upwards.
    // Truncation goes towards zero: at a scale of 2, 301 gives 150.5 and then 150, and -151 gives
    // -75.5 and then -75, where rounding down would give -76.
    EXPECT_EQ(r->anchoredPosition(), (engine::Vec2{std::trunc(301 / s), std::trunc(-151 / s)}));
    EXPECT_EQ(r->sizeDelta(), (engine::Vec2{std::trunc(640 / s), std::trunc(333 / s)}));
    overlay->closeNativeAd->Press();
    EXPECT_FALSE(overlay->nativeContainer->activeSelf());
}

TEST_F(AdsDummyTest, EachInitMakesANewOverlayAndTheHandlerDrivesTheNewest) {
    AdsDummyController* first = overlay;
    handler->Init(nullptr);
    ASSERT_NE(handler->adsDummyController, first);
    handler->ShowInterstitial("In_Level");
    EXPECT_TRUE(handler->adsDummyController->interstitialObject->activeSelf());
    // The first overlay is still read here, so a second Init has to leave it alive and merely stop
    // driving it.
    EXPECT_FALSE(first->interstitialObject->activeSelf());
}

TEST_F(AdsDummyTest, ReadinessProbes) {
    EXPECT_TRUE(handler->IsRewardVideoReady());
    EXPECT_TRUE(handler->IsFloatReady());
    bool sawTrue = false, sawFalse = false;
    // The conditional yields one of the two flags itself, not a copy, so the assignment marks the
    // outcome seen. With an even coin, 64 equal results in a row have a chance of 2 in 2^64.
    for (int i = 0; i < 64; ++i) (handler->IsInterstitialReady() ? sawTrue : sawFalse) = true;
    EXPECT_TRUE(sawTrue && sawFalse) << "an even coin";
}
