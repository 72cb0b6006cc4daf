// The page manager: creation order, the open and close rules, drawing order and the tips page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "flow/pages/MaskPage.h"
#include "flow/pages/ProtocolPage.h"
#include "flow/pages/StartPage.h"
#include "flow/pages/TipsPage.h"
#include "app/assembly/PageRegistry.h"
#include "flow/UIController.h"
#include "rewards/ExtraBottlePage.h"
#include "rewards/RecordPage.h"
#include "rewards/RulePage.h"
#include "rewards/SpeedUpPage.h"
#include "rewards/WalletPage.h"
#include "tests/support/CleanSlate.h"

namespace {

// Probe pages stand in for the real ones and write their creation, opening and closing to one
// shared journal, which the tests compare entry by entry. Templates in registry order go to a
// controller on a fresh canvas, and its static calls then find, open and close the pages. The
// journal is global and outlives a test, so SetUp empties it, and tests empty it again once the
// pages exist to leave just the calls they study. The last tests use the game's own templates
// instead.
std::vector<std::string> g_journal;

// A full-screen page that writes its hooks to the journal, noting whether it was shown when its
// OnOpen or OnClose ran.
class ProbePage : public UIBasePage {
public:
    // The name comes through the constructor because Awake already writes it to the journal.
    explicit ProbePage(std::string name) : name_(std::move(name)) {}
    void Awake() override { g_journal.push_back("create " + name_); }
    void OnOpen() override {
        // Written before the hook runs, so whatever the hook opens or closes appears after this
        // page's own entry.
        g_journal.push_back("open " + name_ + (gameObject()->activeSelf() ? " shown" : " hidden"));
        if (onOpen) onOpen();
    }
    void OnClose() override { g_journal.push_back("close " + name_ + (gameObject()->activeSelf() ? " shown" : " hidden")); }
    std::function<void()> onOpen;

private:
    std::string name_;
};

PageTemplate Probe(UIPageId id) {
    // The template captures the id by value, so the controller can keep it and call it later.
    // Stretching the object to its parent makes it cover the middle of the screen, where
    // TopmostPage puts its touch.
    return [id](engine::GameObject* parent) -> UIBasePage* {
        engine::GameObject* go = engine::ui::CreateObject(UIPageIdName(id), parent);
        engine::ui::Rect(go)->StretchToParent();
        go->AddComponent<engine::Image>();  // takes touches over the whole screen
        return go->AddComponent<ProbePage>(UIPageIdName(id));
    };
}

// Every page id of the game's registry, in its creation order.
std::vector<UIPageId> CreationOrder() {
    std::vector<UIPageId> ids;
    for (const PageRow& row : GamePageRegistry()) ids.push_back(row.id);
    return ids;
}

PageTemplates AllProbes() {
    PageTemplates t;
    // The order of this vector becomes the order of creation, and with it the drawing order the
    // tests check.
    for (UIPageId id : CreationOrder()) t.push_back({id, Probe(id)});
    return t;
}

UIController* BuildController(PageTemplates templates) {
    engine::Canvas* canvas = engine::ui::CreateCanvas("UICanvas");
    // The controller sits on the canvas object itself, and the pages are made while it is being
    // added: the tests read the journal and look pages up straight after this call, with no frame
    // stepped.
    return canvas->gameObject()->AddComponent<UIController>(std::move(templates));
}

engine::GameObject* PageObject(UIPageId id) {
    // An id without a page gives null here, so a test can assert on it before following the
    // pointer.
    UIBasePage* page = UIController::GetPage(id);
    return page ? page->gameObject() : nullptr;
}

class PageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::CleanSlate();
        // Emptied after the clean-up, so anything earlier pages might write while they are cleared
        // away is dropped too.
        g_journal.clear();
    }
};

TEST_F(PageManagerTest, CreatesEveryPageOnceHiddenAndInCreationOrderWhichIsTheDrawingOrder) {
    UIController* controller = BuildController(AllProbes());

    std::vector<std::string> expected;
    for (UIPageId id : CreationOrder()) expected.push_back(std::string("create ") + UIPageIdName(id));
    // Each page came to life as it was created, none was opened or closed.
    EXPECT_EQ(g_journal, expected);
    // The count is written out on purpose as a number apart from the registry, so a new page row
    // means a change here as well.
    EXPECT_EQ(UIController::pages().size(), 23u);
    EXPECT_EQ(UIController::Instance(), controller);

    // Starting at -1 lets the first page have sibling index 0. Indices must rise strictly from
    // page to page but may leave gaps.
    int previous = -1;
    for (UIPageId id : CreationOrder()) {
        engine::GameObject* go = PageObject(id);
        ASSERT_NE(go, nullptr) << UIPageIdName(id);
        EXPECT_FALSE(UIController::IsOpened(id)) << UIPageIdName(id);
        EXPECT_EQ(go->transform()->parent(), controller->transform());
        EXPECT_GT(go->transform()->GetSiblingIndex(), previous) << UIPageIdName(id);
        previous = go->transform()->GetSiblingIndex();
    }
    EXPECT_EQ(UIController::uiCanvas(), controller->gameObject()->GetComponent<engine::Canvas>());
    // The manager's canvas survives scene changes.
    EXPECT_EQ(controller->gameObject()->scene(), engine::Engine::Get().persistentScene());
}

TEST_F(PageManagerTest, OpenShowsFirstAndCloseHidesFirstAndRepeatsCallTheHooksAgain) {
    BuildController(AllProbes());
    g_journal.clear();

    UIBasePage* page = UIController::Open(UIPageId::Wallet);
    EXPECT_EQ(page, UIController::GetPage(UIPageId::Wallet));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet));
    EXPECT_EQ(UIController::Open(UIPageId::Wallet), page);
    UIController::Close(UIPageId::Wallet);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
    UIController::Close(UIPageId::Wallet);

    // Two opens and two closes leave four entries: a call on a page already in the wanted state
    // still runs its hook, so OnOpen and OnClose must stand being run twice in a row. The shown or
    // hidden mark tells that visibility changes before the hook runs.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"open Wallet shown", "open Wallet shown", "close Wallet hidden",
                                                   "close Wallet hidden"}));
    // Several pages may be open at once; nothing else changed.
    UIController::Open(UIPageId::Settle);
    UIController::Open(UIPageId::Rate);
    int open = 0;
    // Counting over the whole registry, rather than asking about the two pages, would also reveal
    // a third one opened by mistake.
    for (UIPageId id : CreationOrder()) open += UIController::IsOpened(id) ? 1 : 0;
    EXPECT_EQ(open, 2);
}

TEST_F(PageManagerTest, SplashHasNoPageAndItsOpenAndCloseChangeNothing) {
    BuildController(AllProbes());
    // An open page gives the splash calls something they could disturb; it has to be open still at
    // the end.
    UIController::Open(UIPageId::Main);
    g_journal.clear();

    EXPECT_EQ(UIController::Open(UIPageId::Splash), nullptr);
    UIController::Close(UIPageId::Splash);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Splash));
    EXPECT_TRUE(g_journal.empty());
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    // The map has no entry at all for the splash, not an entry holding null.
    EXPECT_EQ(UIController::pages().count(UIPageId::Splash), 0u);
}

TEST_F(PageManagerTest, AnOnOpenMayOpenAndCloseOtherPagesBeforeOpenReturns) {
    BuildController(AllProbes());
    UIController::Open(UIPageId::Main);
    auto* settle = UIController::GetPage<ProbePage>(UIPageId::Settle);
    ASSERT_NE(settle, nullptr);
    // The nested calls run inside the outer Open, so the manager must be in a usable state before
    // it calls OnOpen. Rate appears after Settle in the journal and Main closes last, the order in
    // which the calls were made.
    settle->onOpen = [] {
        UIController::Open(UIPageId::Rate);
        UIController::Close(UIPageId::Main);
    };
    g_journal.clear();

    UIController::Open(UIPageId::Settle);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"open Settle shown", "open Rate shown", "close Main hidden"}));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Rate));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
}

// The page that takes a touch in the middle of the screen.
UIPageId TopmostPage() {
    // The raycast works on laid-out rectangles, so the layout must be brought up to date after
    // pages were opened or closed.
    engine::Canvas::UpdateAllLayouts();
    engine::Graphic* hit = engine::EventSystem::RaycastTopmost({360, 640});
    // The splash is never a managed page, so its id can serve as the answer "no page was hit".
    if (!hit) return UIPageId::Splash;
    // The graphic hit may be the page's own object, as with a probe, or a widget somewhere below
    // it, so both are tested.
    for (auto& [id, page] : UIController::pages())
        if (hit->transform()->IsChildOf(page->transform()) || hit->gameObject() == page->gameObject()) return id;
    return UIPageId::Splash;
}

TEST_F(PageManagerTest, TheLaterCreatedPageIsOnTopWhateverTheOrderOfOpening) {
    BuildController(AllProbes());
    struct Case {
        UIPageId below, above;
    };
    // In each pair the second page is created later. The Protocal page appears once as the upper
    // and once as the lower one, so being on top depends on the partner and not on the page.
    for (Case c : {Case{UIPageId::Settle, UIPageId::Wallet}, Case{UIPageId::Settle, UIPageId::RedEnvelope},
                   Case{UIPageId::Shop, UIPageId::Protocal}, Case{UIPageId::Protocal, UIPageId::Mask}}) {
        for (bool aboveFirst : {false, true}) {
            // Everything is closed first, or a page left from the previous round could take the
            // touch. Closing pages that are already closed is allowed.
            for (UIPageId id : CreationOrder()) UIController::Close(id);
            UIController::Open(aboveFirst ? c.above : c.below);
            UIController::Open(aboveFirst ? c.below : c.above);
            EXPECT_EQ(TopmostPage(), c.above) << UIPageIdName(c.above) << " over " << UIPageIdName(c.below);
        }
    }
}

TEST_F(PageManagerTest, IdsWithoutATemplateGetNoPageAndABrokenTemplateIsReported) {
    std::vector<std::string> errors;
    // Subscribed before the controller is built, because the failing template is called, and
    // reported, during that step.
    engine::Log::Subscribe([&](engine::LogLevel level, const std::string& message) {
        if (level == engine::LogLevel::Error) errors.push_back(message);
    });
    PageTemplates templates{{UIPageId::Start, Probe(UIPageId::Start)},
                            {UIPageId::Settle, [](engine::GameObject*) -> UIBasePage* { return nullptr; }},
                            {UIPageId::Mask, Probe(UIPageId::Mask)}};
    BuildController(templates);

    // Start and Mask remain. The null page of Settle gets no entry, and the templates after it are
    // still carried out.
    EXPECT_EQ(UIController::pages().size(), 2u);
    EXPECT_EQ(UIController::Open(UIPageId::Main), nullptr);
    EXPECT_EQ(UIController::Open(UIPageId::Settle), nullptr);
    EXPECT_NE(UIController::Open(UIPageId::Mask), nullptr);
    // Exactly one error: an id that has no template, like Main, is no fault, and trying to open
    // Settle afterwards does not report it again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Settle"), std::string::npos);
}

TEST_F(PageManagerTest, ADestroyedPageIsForgottenRatherThanLeftDangling) {
    BuildController(AllProbes());
    engine::GameObject::Destroy(PageObject(UIPageId::Rule));
    // Gives the engine a frame to carry out the destruction before the page is asked for.
    testsupport::StepFrames(1);

    EXPECT_EQ(UIController::GetPage(UIPageId::Rule), nullptr);
    EXPECT_EQ(UIController::Open(UIPageId::Rule), nullptr);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rule));
    // Closing a forgotten page must be harmless, as callers may not know that it is gone. The next
    // line shows its neighbour was not lost with it.
    UIController::Close(UIPageId::Rule);
    EXPECT_NE(UIController::GetPage(UIPageId::Record), nullptr);
}

TEST_F(PageManagerTest, APageMadeElsewhereCanBeRegisteredAndOpened) {
    engine::GameObject* go = engine::GameObject::Create("Main");
    auto* page = go->AddComponent<ProbePage>("Main");
    // Hidden before it is registered, so that the opening below really has something to show. No
    // controller is built in this test; registering is enough for Open to find the page.
    go->SetActive(false);
    UIController::RegisterPage(UIPageId::Main, page);
    g_journal.clear();

    EXPECT_EQ(UIController::Open(UIPageId::Main), page);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(g_journal, std::vector<std::string>{"open Main shown"});
}

TEST_F(PageManagerTest, TheGameTableBuildsThePagesThisBuildHasWithTheirClasses) {
    BuildController(GamePageTemplates());

    EXPECT_NE(UIController::GetPage<StartPage>(UIPageId::Start), nullptr);
    EXPECT_NE(UIController::GetPage<TipsPage>(UIPageId::Tips), nullptr);
    EXPECT_NE(UIController::GetPage<ProtocolPage>(UIPageId::Protocal), nullptr);
    EXPECT_NE(UIController::GetPage<MaskPage>(UIPageId::Mask), nullptr);
    EXPECT_NE(UIController::GetPage<WalletPage>(UIPageId::Wallet), nullptr);
    EXPECT_NE(UIController::GetPage<RecordPage>(UIPageId::Record), nullptr);
    EXPECT_NE(UIController::GetPage<RulePage>(UIPageId::Rule), nullptr);
    EXPECT_NE(UIController::GetPage<ExtraBottlePage>(UIPageId::ExtraBottle), nullptr);
    EXPECT_NE(UIController::GetPage<SpeedUpPage>(UIPageId::SpeedUp), nullptr);
    for (auto& [id, page] : UIController::pages()) EXPECT_FALSE(UIController::IsOpened(id)) << UIPageIdName(id);
    // Drawing order follows the creation order: the mask covers the consent page, which
    // covers the start page.
    auto index = [](UIPageId id) { return UIController::GetPage(id)->transform()->GetSiblingIndex(); };
    // Sibling indices are compared as pairs and not as fixed numbers, so pages added between these
    // four do not break the test.
    EXPECT_LT(index(UIPageId::Start), index(UIPageId::Tips));
    EXPECT_LT(index(UIPageId::Tips), index(UIPageId::Protocal));
    EXPECT_LT(index(UIPageId::Protocal), index(UIPageId::Mask));
    UIController::Open(UIPageId::Start);
    UIController::Open(UIPageId::Mask);
    EXPECT_EQ(TopmostPage(), UIPageId::Mask);
}

// Takes its set-up from the page manager fixture and adds a time scale as the parameter.
class TipsPageTest : public PageManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(TipsPageTest, ClosesItself0point7SecondsOfRealTimeAfterItsLastOpening) {
    BuildController(GamePageTemplates());
    // The scale must not shorten the wait. At scale 2 a page counting scaled time would have seen
    // 39 frames as 1.3 s and been closed by the first check below.
    engine::Time::setTimeScale(GetParam());
    UIController::Open(UIPageId::Tips);
    testsupport::StepFrames(30);  // 0.5 s
    // Opening again starts the count again.
    UIController::Open(UIPageId::Tips);
    // Had the second opening not restarted the count, 30 + 39 frames, or 1.15 s, would have passed
    // by now and the page would be closed.
    testsupport::StepFrames(39);  // 0.65 s since the second opening
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Tips));
    // At 60 frames a second the limit of 0.7 s is 42 frames. The checks stand at 39 and 44, which
    // leaves a few frames of slack on either side.
    testsupport::StepFrames(5);  // 0.73 s
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Tips));
}

INSTANTIATE_TEST_SUITE_P(NormalAndDoubleSpeed, TipsPageTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
