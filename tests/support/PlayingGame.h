#pragma once
// A whole game in play for page scenarios: the real content and pages booted through the game
// harness, the terms agreed and Play pressed as a new player does, and then recording handlers
// bound in place of the desktop ones, so that a test sees every advert, report and document call
// and grants rewarded videos itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/game_controller_fakes.h"
#include "tests/support/GameHarness.h"

class RecordData;

namespace testsupport {

// Also records what the pages call that the reward pages' fakes let pass.
class PagePlatform : public gctest::RecordingPlatform {
public:
    int marketCalls = 0, protocolCalls = 0, privacyCalls = 0;
    void GotoMarket() override { ++marketCalls; }
    void ShowUserProtocolDetail() override { ++protocolCalls; }
    void ShowPrivacyPolicyDetail() override { ++privacyCalls; }
};

class PageAnalytics : public gctest::RecordingAnalytics {
public:
    void OnCapChanged(int index) override { events.push_back("CapChanged " + std::to_string(index)); }
};

class PlayingGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game at main level `index`, its board in place and the main page open.
    void PlayLevel(int index);
    RecordData& Record();
    // The record as the save file holds it.
    RecordData Saved();
    bool Logged(const std::string& line) const;

    GameHarness game;
    PagePlatform platform;
    gctest::RecordingAds ads;
    PageAnalytics analytics;
    std::vector<std::string> log;
    int logHandle_ = -1;
};

}  // namespace testsupport
