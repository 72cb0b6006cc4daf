#pragma once
// A whole game in play for page scenarios: the real content and pages booted through the game
// harness, the terms agreed and Play pressed as a new player does, and then recording handlers
// bound in place of the desktop ones, so that a test sees every advert, report and document call
// and grants rewarded videos itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeHandlers.h"
#include "tests/support/GameHarness.h"

class RecordData;

namespace testsupport {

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
    FakePlatformHandler platform;
    FakeAdsHandler ads;
    FakeAnalyticsHandler analytics;
    std::vector<std::string> log;
    int logHandle_ = -1;
};

}  // namespace testsupport
