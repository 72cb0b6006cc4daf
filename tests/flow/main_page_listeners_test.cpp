// The main page's event listeners, its cash text and the removal of its listeners when it goes.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/services/Loc.h"
#include "flow/pages/MainPageEvents.h"
#include "board/BoardEvents.h"
#include "record/RecordEvents.h"
#include "tests/flow/main_page_fixture.h"

namespace mainpagetest {
namespace {

// Checks how the main page's texts and buttons react to events. The record's setters and direct
// Messenger broadcasts raise the events while the page is open, closed or destroyed, and the tests
// read the widgets straight afterwards without reopening the page. The cash format is checked
// through a static method, so its test needs no page or fixture. Listeners outlive a closed page
// and end with its destruction.
TEST(MainPageCashText, TwoDecimalsHalvesToEvenNoTrailingZeros) {
    struct Case {
        double cash;
        const char* number;
    };
    // 0.125 and 0.375 are exact in binary, so they are true halves and round to the even digit:
    // 0.12 and 0.38. 99.999 rounds to 100.00 and loses only the zeros after the point.
    for (const Case& c : {Case{0, "0"}, Case{3, "3"}, Case{12.5, "12.5"}, Case{0.125, "0.12"}, Case{0.375, "0.38"},
                          Case{3.88, "3.88"}, Case{10.004, "10"}, Case{99.999, "100"},
                          Case{0.1, "0.1"}}) {
        EXPECT_EQ(MainPage::CashPoolText(c.cash), std::string(c.number) + Loc::Get("idt_RMB")) << c.cash;
    }
}

using MainPageListenersTest = MainPageFixture;

TEST_F(MainPageListenersTest, TheRecordsSettersRefreshTheTexts) {
    MainPage* page = StartMain(2);
    Record().SetCoinCount(777);
    EXPECT_EQ(page->textCoin->text, "777");
    Record().SetCashPool(0.125);
    EXPECT_EQ(page->textCashPool->text, "0.12" + Loc::Get("idt_RMB"));
    // A plain assignment to the field; the call after it raises the event. The title shows this
    // index plus one, hence Level 20.
    Record().MaxCurLevelIndex = 19;
    Record().SetCurLevelIndex(3);  // the event carries the count passed, not the index
    EXPECT_EQ(page->textLevel->text, "Level 20");
}

TEST_F(MainPageListenersTest, TheLevelTitleIsOnePhraseInEachLanguage) {
    // One text with the number inside the phrase: no doubled space, no word and number apart.
    for (const auto& [language, expected] : {std::pair{"English", "Level 452"}, {"Chinese", "第452关"}}) {
        Loc::ChangeLanguageTo(language);
        MainPage* page = StartMain(2);
        Record().MaxCurLevelIndex = 451;
        Record().SetCurLevelIndex(3);
        EXPECT_EQ(page->textLevel->text, expected) << language;
    }
    // The language is shared state, and other tests expect English titles.
    Loc::ChangeLanguageTo("English");
}

TEST_F(MainPageListenersTest, TheTextsFollowTheRecordWhileThePageIsClosed) {
    MainPage* page = StartMain(2);
    UIController::Close(UIPageId::Main);
    Record().SetCoinCount(55);
    EXPECT_EQ(page->textCoin->text, "55");
}

TEST_F(MainPageListenersTest, EnteringAChallengeHidesTheLevelTitle) {
    MainPage* page = StartMain(2);
    ASSERT_TRUE(Shown(page->levelTitle));
    Events::OnEnterChallengeLevel.Broadcast(true);
    EXPECT_FALSE(Shown(page->levelTitle));
}

TEST_F(MainPageListenersTest, TheExtraBottleButtonFollowsItsEvent) {
    MainPage* page = StartMain(3);
    Events::OnExtraBottleButton.Broadcast(false);
    EXPECT_FALSE(page->btnExtraBottle->interactable());
    Events::OnExtraBottleButton.Broadcast(true);
    EXPECT_TRUE(page->btnExtraBottle->interactable());
}

TEST_F(MainPageListenersTest, ADestroyedPageTakesAllItsListenersWithIt) {
    MainPage* page = StartMain(2);
    engine::GameObject::Destroy(page->gameObject());
    testsupport::StepFrames(1);
    EXPECT_EQ(UIController::GetPage(UIPageId::Main), nullptr);
    EXPECT_EQ(MainPage::textChallengeStepsCount, nullptr);
    EXPECT_EQ(MainPage::timeText, nullptr);
    const std::pair<std::string_view, std::size_t> listeners[] = {
        {Events::OnLevelUpdate.Name(), Events::OnLevelUpdate.ListenerCount()},
        {Events::OnCoinUpdate.Name(), Events::OnCoinUpdate.ListenerCount()},
        {Events::OnCashUpdate.Name(), Events::OnCashUpdate.ListenerCount()},
        {Events::OnExtraBottleButton.Name(), Events::OnExtraBottleButton.ListenerCount()},
        {Events::OnEnterChallengeLevel.Name(), Events::OnEnterChallengeLevel.ListenerCount()},
        {Events::OnNoSteps.Name(), Events::OnNoSteps.ListenerCount()},
    };
    for (const auto& [event, count] : listeners) EXPECT_EQ(count, 0u) << event;
    // Nothing reaches the page any more; under the sanitizers a dangling listener would fault here.
    Record().SetCoinCount(5);
    Record().SetCashPool(1);
    Events::OnNoSteps.Broadcast(true);
    Events::OnEnterChallengeLevel.Broadcast(true);
    Events::OnExtraBottleButton.Broadcast(true);
    MainPage::UpdateChallengeSteps();
}

}  // namespace
}  // namespace mainpagetest
