// The consent page: agreeing is saved and removes the page for the run, refusing shows a notice
// for 2 s and keeps the page, and the page is shown over the start page until agreed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "app/assembly/PageRegistry.h"
#include "flow/pages/GameCanvas.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/UIController.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "record/IOHelper.h"
#include "record/RecordManager.h"
#include "tests/support/FakeHandlers.h"
#include "tests/support/CleanSlate.h"

namespace {

class ConsentPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        Quorlen::Tools::AppManager::platformHandler = &platform;
        Quorlen::Tools::AdsManager::adsHandler = &ads;
        // Messages are gathered from before the pages are built, so a test can count them over its
        // whole run.
        engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
    }
    void TearDown() override {
        Quorlen::Tools::AppManager::platformHandler = nullptr;
        Quorlen::Tools::AdsManager::adsHandler = nullptr;
    }
    // Builds the pages and runs one frame, in which the consent page is shown or left hidden
    // according to the record. A test that wants consent already given must therefore set
    // PrivacyAgree before calling this.
    ProtocolPage* BuildAndShow() {
        GameCanvas::Build(GamePageTemplates());
        testsupport::StepFrames(1);
        return UIController::GetPage<ProtocolPage>(UIPageId::Protocal);
    }
    // Counts lines equal to the whole text; a message that merely contains it does not count.
    int Logged(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    testsupport::FakePlatformHandler platform;
    testsupport::FakeAdsHandler ads;
    std::vector<std::string> log;
};

TEST_F(ConsentPageTest, IsShownOnTheFirstFrameWhileTheRecordHasNoConsent) {
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Protocal));
}

TEST_F(ConsentPageTest, StaysHiddenOnceTheRecordHasConsent) {
    RecordManager::RecordData().PrivacyAgree = true;
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Protocal));
}

TEST_F(ConsentPageTest, AgreeingIsSavedAndRemovesThePageTwoSecondsLater) {
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    // Fetched before the press, so that the hidden state can be checked without going through the
    // page again.
    engine::GameObject* object = page->gameObject();
    ASSERT_TRUE(page->btnAgree->Press());

    EXPECT_EQ(ads.Count("ConfirmPermission"), 1);
    EXPECT_TRUE(RecordManager::RecordData().PrivacyAgree);
    RecordManager* records = RecordManager::Instance();
    ASSERT_NE(records, nullptr);
    // Reads the record back through IOHelper under the manager's own file name, because the flag
    // in memory alone would not show that agreeing was saved.
    auto saved = IOHelper::GetData(records->filename);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->PrivacyAgree);
    // Hiding and removal are separate steps: the object is inactive at once, but the page can
    // still be looked up until the delay is over.
    EXPECT_FALSE(object->activeSelf());

    // The two steps bracket the delay: at 1.9 s the page must still be registered, and at 2.1 s it
    // must be gone. A delay of 1.5 s or 2.5 s would fail one of the checks.
    testsupport::StepSeconds(1.9);
    EXPECT_EQ(UIController::GetPage(UIPageId::Protocal), page);
    testsupport::StepSeconds(0.2);
    // Gone for the rest of the run; asking for it is harmless.
    EXPECT_EQ(UIController::GetPage(UIPageId::Protocal), nullptr);
    EXPECT_EQ(UIController::Open(UIPageId::Protocal), nullptr);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Protocal));
}

TEST_F(ConsentPageTest, RefusingShowsTheNoticeForTwoSecondsAndKeepsThePage) {
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->info->activeSelf());
    page->btnRefuse->Press();
    EXPECT_TRUE(page->info->activeSelf());
    testsupport::StepSeconds(1.9);
    EXPECT_TRUE(page->info->activeSelf());
    // The notice is hidden by a delayed call that logs one line. None at 1.9 s and exactly one at
    // 2.1 s show that it ran once and not early.
    EXPECT_EQ(Logged("info invoke"), 0);
    testsupport::StepSeconds(0.2);
    EXPECT_FALSE(page->info->activeSelf());
    EXPECT_EQ(Logged("info invoke"), 1);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Protocal));
    EXPECT_FALSE(RecordManager::RecordData().PrivacyAgree);
    // Refusing must leave no trace of consent: the record stays unset and the advert side is never
    // told of a permission.
    EXPECT_EQ(ads.Count("ConfirmPermission"), 0);
}

TEST_F(ConsentPageTest, TheLinksShowTheTwoDocuments) {
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    page->btnProtocal->Press();
    page->btnPrivacy->Press();
    // The whole list is compared, so the order of the two presses counts and any other recorded
    // call, even one made while the pages were built, would fail the test.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"ShowUserProtocolDetail", "ShowPrivacyPolicyDetail"}));
}

TEST_F(ConsentPageTest, EveryButtonAnswersWithTheClick) {
    ProtocolPage* page = BuildAndShow();
    ASSERT_NE(page, nullptr);
    auto clicks = [] { return std::count(engine::Audio::RecentClips().begin(), engine::Audio::RecentClips().end(), "Click"); };
    for (engine::Button* button : {page->btnProtocal, page->btnPrivacy, page->btnRefuse, page->btnAgree}) {
        const auto before = clicks();
        ASSERT_TRUE(button->Press()) << button->gameObject()->name();
        EXPECT_EQ(clicks(), before + 1) << button->gameObject()->name() << " is silent";
    }
}

}  // namespace
