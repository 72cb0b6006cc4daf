// How often a player sees the simulated full-screen adverts: a session of main levels from the
// tenth on, played by the autoplayer (resets, shop and videos included), shows an interstitial
// only when the advert facade forwards one, never two within its 30 seconds of real time and none
// in the first 30 seconds; the simulation adds none of its own.
#include <gtest/gtest.h>

#include <vector>

#include "debug/Autoplay.h"
#include "debug/EconomyPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/AdsManager.h"
#include "platform/desktop/AdsDummyController.h"
#include "platform/desktop/AdsDummyHandler.h"
#include "record/RecordManager.h"
#include "tests/support/CleanSlate.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(AdvertFrequencyTest, FullScreenAdvertsComeNoOftenerThanTheFacadeForwardsThem) {
    testsupport::CleanSlate();
    testsupport::GameHarness game;
    ASSERT_TRUE(game.Boot(WATERSORT_TEST_FIXTURES "/../../content/puzzle_database.json"));
    RecordData& record = RecordManager::RecordData();
    record.SetCurLevelIndex(9);  // the tenth level: in-level interstitials from here on
    record.MaxCurLevelIndex = 9;
    RecordManager::Save();
    auto* go = engine::GameObject::Create("Autoplay");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* autoplay = go->AddComponent<Autoplay>();
    autoplay->levelsWanted = 8;
    autoplay->economy = go->AddComponent<EconomyPlayer>();

    std::vector<double> shownAt;
    std::vector<float> forwardedAt;
    bool wasShown = false;
    float stamp = Quorlen::Tools::AdsManager::interLastShowTime;
    for (int frame = 0; frame < 60 * 60 * 10 && autoplay->outcome() == Autoplay::Outcome::Running; ++frame) {
        game.Step(1);
        // Every forward stamps the facade's timer; every panel that comes up is counted once.
        if (Quorlen::Tools::AdsManager::interLastShowTime != stamp) {
            stamp = Quorlen::Tools::AdsManager::interLastShowTime;
            forwardedAt.push_back(stamp);
        }
        const auto* ads = Quorlen::Tools::AdsDummyHandler::Instance()->adsDummyController;
        const bool shown = ads && ads->interstitialObject && ads->interstitialObject->activeInHierarchy();
        if (shown && !wasShown) shownAt.push_back(engine::Time::realtimeSinceStartup());
        wasShown = shown;
    }
    ASSERT_EQ(autoplay->outcome(), Autoplay::Outcome::Won) << autoplay->stuckReason();
    const double session = engine::Time::realtimeSinceStartup();
    ASSERT_GE(shownAt.size(), 2u) << "no adverts to measure in " << session << " s";
    EXPECT_EQ(shownAt.size(), forwardedAt.size()) << "the simulation showed panels the facade did not forward";
    EXPECT_GE(shownAt.front(), 30.0) << "an advert in the first 30 seconds";
    for (std::size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 30.0 - 1e-3) << "adverts " << i << " and " << i + 1 << " came too close";
    EXPECT_LE(static_cast<double>(shownAt.size()), session / 30.0) << shownAt.size() << " adverts in " << session << " s";
}

}  // namespace
