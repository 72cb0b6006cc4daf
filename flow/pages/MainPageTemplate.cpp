// The main page's object tree: a top bar (settings, coins, level, cash pool and wallet), two
// columns of entries under it (challenges on the left, shop and speed on the right) and the
// boosters at the bottom, above the banner. The page's root takes no touches: what the widgets
// leave free goes to the board.
#include "board/GuideController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/services/Loc.h"
#include "flow/pages/MainPage.h"
#include "flow/pages/MainPageButtonAnimator.h"
#include "flow/pages/PageWidgets.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

const Color kOutline{0.1f, 0.2f, 0.42f, 0.85f};
// Shared by the count badges' outline, the red dot and the video marks, so the button corners
// match.
const Color kBadge{0.8f, 0.16f, 0.2f, 1};

// Anchors of the page's edges.
const Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kBottomLeft{0, 0};
// The mode and shop buttons sit in one row under the level title, above the board's top row.
constexpr float kSideSize = 84;

// Makes a white, outlined text whose centre sits at the given offset from the anchor, since the
// pivot is fixed at the middle. Offsets therefore have to include half the box when an edge should
// line up. Text wider than its box runs over the sides instead of wrapping; EntryLine turns that
// off again for its narrow column.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, float size,
                    Vec2 anchor, Vec2 position, Vec2 box, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = ui::CreateText(name, parent, text, size, Color::White());
    t->rectTransform()->Place(anchor, {0.5f, 0.5f}, position, box);
    t->alignment = alignment;
    t->outlineWidth = 2;
    t->outlineColor = kOutline;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return t;
}

// A round icon that is a button.
engine::Button* IconButton(const std::string& name, engine::GameObject* parent, const std::string& icon, Vec2 anchor,
                           Vec2 position, float size) {
    // The button goes on the picture's own object, so the whole icon square takes the touch and
    // the image can later be fetched from the button's object.
    engine::Image* face = PageWidgets::Picture(name, parent, icon, {0.95f, 0.6f, 0.25f, 1});
    face->rectTransform()->Place(anchor, {0.5f, 0.5f}, position, {size, size});
    face->preserveAspect = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

// A count at a button's upper right corner, outlined like a badge; empty shows nothing.
engine::Text* Badge(const std::string& name, engine::GameObject* button) {
    engine::Text* count = ui::CreateText(name, button, "", 30, Color::White());
    // The centre lies 14 in from the corner on both axes, so the count straddles the icon's edge.
    // Overflow lets a number wider than 56 stay on one line.
    count->rectTransform()->Place({1, 1}, {0.5f, 0.5f}, {-14, -14}, {56, 44});
    count->fontStyle = engine::FontStyle::Bold;
    count->outlineWidth = 4;
    count->outlineColor = kBadge;
    count->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return count;
}

// The state line under an entry button: its name once unlocked, the unlock level before.
engine::Text* EntryLine(const std::string& name, engine::GameObject* button) {
    // The box hangs below the icon: centred 28 under its bottom edge and 54 high, it runs from 1
    // to 55 below. Its width of 108 equals the distance between neighbouring entries (178 - 70),
    // so two lines side by side touch but do not overlap.
    engine::Text* t = Label(name, button, "", 20, {0.5f, 0}, {0, -28}, {108, 54});
    // Wrapping and best fit work together here: a long translated name breaks into lines and
    // shrinks from 20 down to 14 at the least.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 14;
    t->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    return t;
}

}  // namespace

// Builds the tree under an inactive root, then adds the page component, fills its fields and
// activates the root last. That order matters: activating earlier would wake the page with null
// fields. Widgets that start hidden are switched off here one by one, so the first view is that of
// a normal level.
UIBasePage* MainPage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("MainPage", parent);
    // Built inactive so that the page's creation hook finds its fields in place.
    root->SetActive(false);

    // Top bar -----------------------------------------------------------------------------------
    engine::Button* setting = IconButton("SettingButton", root, "icon_settings.png", kTopLeft, {64, -70}, 92);

    engine::Image* coinPanel = PageWidgets::Picture("CoinPanel", root, "panel_dark.png", {0, 0, 0, 0.4f});
    // The panel is only a backdrop; as a raycast target it would swallow touches meant for the
    // board.
    coinPanel->raycastTarget = false;
    // Centred at 230 and 190 wide, the panel spans 135 to 325 from the left. The coin overhangs
    // its left end, reaching back to 114, which still clears the settings button ending at 110.
    coinPanel->rectTransform()->Place(kTopLeft, {0.5f, 0.5f}, {230, -70}, {190, 64});
    engine::Image* coin = PageWidgets::Picture("CoinIcon", coinPanel->gameObject(), "coin.png", {1, 0.8f, 0.2f, 1});
    coin->raycastTarget = false;
    coin->rectTransform()->Place({0, 0.5f}, {0.5f, 0.5f}, {10, 0}, {62, 62});
    engine::Text* coins = Label("CoinText", coinPanel->gameObject(), "0", 32, {0.5f, 0.5f}, {18, 0}, {130, 56});

    engine::Button* wallet = PageWidgets::SpriteButton("RedEnvelopeButton", root, "panel_dark.png", {0, 0, 0, 0.4f}, "", 30);
    ui::Rect(wallet->gameObject())->Place(kTopRight, {0.5f, 0.5f}, {-170, -70}, {240, 64});
    // The wallet button's own label becomes the cash pool text. It was not made by Label, so it
    // gets the same outline by hand.
    engine::Text* cashPool = PageWidgets::LabelOf(wallet);
    cashPool->gameObject()->setName("CashPoolText");
    cashPool->rectTransform()->StretchToParent(58, 4, 10, 6);
    cashPool->fontSize = 30;
    cashPool->outlineWidth = 2;
    cashPool->outlineColor = kOutline;
    engine::Image* cash = PageWidgets::Picture("CashIcon", wallet->gameObject(), "cash.png", {0.9f, 0.2f, 0.2f, 1});
    cash->raycastTarget = false;
    cash->rectTransform()->Place({0, 0.5f}, {0.5f, 0.5f}, {10, 0}, {62, 62});
    // Anchored to the wallet's bottom edge, 30 high and centred 16 below it, the caption starts
    // just 1 under the panel.
    Label("WithdrawLabel", wallet->gameObject(), Loc::Get("idt_Withdrawal"), 22, {0.5f, 0}, {0, -16}, {200, 30});

    engine::GameObject* levelTitle = ui::CreateObject("LevelTitle", root);
    ui::Rect(levelTitle)->Place(kTop, {0.5f, 0.5f}, {0, -170}, {420, 72});
    // The title is two halves of 210 in a box of 420: the word is right-aligned in the left half
    // and the number left-aligned in the right, so they meet at the middle whatever their lengths.
    engine::Text* levelLabel = Label("LevelLabel", levelTitle, Loc::Get("idt_gameplay_level"), 46, {0, 0.5f}, {105, 0},
                                     {210, 72}, engine::TextAnchor::MiddleRight);
    levelLabel->fontStyle = engine::FontStyle::Bold;
    engine::Text* level = Label("LevelText", levelTitle, " 1 ", 46, {1, 0.5f}, {-105, 0}, {210, 72},
                                engine::TextAnchor::MiddleLeft);
    level->fontStyle = engine::FontStyle::Bold;

    // The clock, the level title and the challenge title share this place and size, so just one of
    // them should show at a time. The clock and the step count start hidden, leaving the level
    // title.
    engine::Text* clock = Label("ChallengeTimeClock", root, "00:00:00", 52, kTop, {0, -170}, {420, 72});
    clock->fontStyle = engine::FontStyle::Bold;
    clock->gameObject()->SetActive(false);

    engine::GameObject* challengeTitle = ui::CreateObject("ChallengeTitle", root);
    ui::Rect(challengeTitle)->Place(kTop, {0.5f, 0.5f}, {0, -170}, {420, 72});
    engine::Text* stepsCount = Label("ChallengeStepsCount", challengeTitle, "0", 56, {0.5f, 0.5f}, {0, 0}, {420, 72});
    stepsCount->fontStyle = engine::FontStyle::Bold;
    stepsCount->gameObject()->SetActive(false);
    // The caption's box spans 206 to 246 below the top, starting exactly where the title box above
    // it ends.
    engine::Text* steps = Label("ChallengeSteps", root, Loc::Get("idt_Numberofsteps"), 26, kTop, {0, -226}, {640, 40});
    steps->gameObject()->SetActive(false);

    // Entries ---------------------------------------------------------------------------------------
    engine::Button* challenge = IconButton("ChallengeButton", root, "icon_challenge.png", kTopLeft, {70, -255}, kSideSize);
    // The state and lock lines occupy the same box, so showing text in both would print one over
    // the other.
    engine::Text* challengeState = EntryLine("ChallengeState", challenge->gameObject());
    engine::Text* challengeLock = EntryLine("ChallengeLockState", challenge->gameObject());
    engine::Image* redPoint = PageWidgets::Picture("RedPoint", challenge->gameObject(), "particle_circle.png", kBadge);
    // Set on the image as well, so the dot is red whatever Picture makes of its colour argument.
    redPoint->color = kBadge;
    redPoint->raycastTarget = false;
    redPoint->rectTransform()->Place({1, 1}, {0.5f, 0.5f}, {-12, -12}, {30, 30});
    redPoint->gameObject()->SetActive(false);

    // Stands exactly where the challenge button does; the challenge view hides that one and shows
    // this, so they never need separate room.
    engine::Button* exitChallenge = IconButton("ExitChallengeButton", root, "icon_close.png", kTopLeft, {70, -255}, kSideSize);
    exitChallenge->gameObject()->SetActive(false);

    engine::Button* normalChallenge =
        IconButton("NormalChallengeButton", root, "icon_normal_challenge.png", kTopLeft, {178, -255}, kSideSize);
    engine::Text* normalState = EntryLine("NormalChallengeState", normalChallenge->gameObject());
    engine::Text* normalLock = EntryLine("NormalChallengeLockState", normalChallenge->gameObject());

    // The right-hand pair mirrors the left: centres 178 and 70 from the edge, which leaves 24
    // between two icons of 84.
    engine::Button* shop = IconButton("ShopButton", root, "icon_shop.png", kTopRight, {-178, -255}, kSideSize);

    engine::Button* speed = IconButton("SpeedUpButton", root, "icon_speed.png", kTopRight, {-70, -255}, kSideSize);
    // The speed label is the button's first child: the page finds it there as the text to tint.
    engine::Text* speedText = EntryLine("SpeedUpText", speed->gameObject());
    speedText->transform()->SetAsFirstSibling();
    engine::Text* speedLock = EntryLine("SpeedUpLockState", speed->gameObject());
    speedLock->text = Loc::Get("idt_Lock");

    engine::Button* nextLevel = PageWidgets::TextLink("TestNextLevelButton", root, "Next >", 26, Color::White());
    ui::Rect(nextLevel->gameObject())->Place(kTopRight, {0.5f, 0.5f}, {-70, -580}, {120, 48});
    nextLevel->gameObject()->SetActive(false);

    // Boosters -----------------------------------------------------------------------------------
    const float barY = 230, size = 124;
    // The four boosters are 170 apart and 124 wide, at -255, -85, 85 and 255, so the row is
    // centred with gaps of 46.
    engine::Button* reset = IconButton("ResetButton", root, "icon_reset.png", kBottom, {-255, barY}, size);
    engine::Button* undo = IconButton("UndoButton", root, "icon_undo.png", kBottom, {-85, barY}, size);
    engine::Text* undoTimes = Badge("UndoTimes", undo->gameObject());
    // The video mark has the same centre as the undo count, so the two are alternatives. It starts
    // hidden, and the count starts empty.
    engine::Image* undoVideo = PageWidgets::Picture("UndoVideoTips", undo->gameObject(), "icon_video.png", kBadge);
    undoVideo->raycastTarget = false;
    undoVideo->rectTransform()->Place({1, 1}, {0.5f, 0.5f}, {-14, -14}, {52, 52});
    undoVideo->gameObject()->SetActive(false);

    engine::Button* extraBottle = IconButton("ExtraBottleButton", root, "icon_add_bottle.png", kBottom, {85, barY}, size);
    // Holds the button at its resting scale; it has to be disabled before a tween can pulse the
    // button.
    extraBottle->gameObject()->AddComponent<MainPageButtonAnimator>();
    engine::Text* extraStock = Badge("ExtraBottleCount", extraBottle->gameObject());

    engine::Button* skip = IconButton("SkipLevelButton", root, "icon_skip.png", kBottom, {255, barY}, size);
    // The page gets no pointer to this mark, and it is left active, so it appears together with
    // the skip button.
    engine::Image* skipVideo = PageWidgets::Picture("SkipVideoTips", skip->gameObject(), "icon_video.png", kBadge);
    skipVideo->raycastTarget = false;
    skipVideo->rectTransform()->Place({1, 1}, {0.5f, 0.5f}, {-14, -14}, {52, 52});

    engine::Button* moreGame = IconButton("MoreGameButton", root, "icon_shop.png", kBottomLeft, {60, 380}, 72);

    // The tutorial draws over the board, under the page's own widgets' level.
    GuideController* guide = GuideController::Template(root);
    guide->transform()->SetAsFirstSibling();

    auto* page = root->AddComponent<MainPage>();
    page->textLevel = level;
    page->textCoin = coins;
    page->textUndoTimes = undoTimes;
    page->textCashPool = cashPool;
    page->textChallengeState = challengeState;
    page->textNormalChallengeState = normalState;
    page->textChallengeTimeClock = clock;
    page->textChallengeSteps = steps;
    page->textChallengeLockState = challengeLock;
    page->textNormalChallengeLockState = normalLock;
    page->textExtraBottle = extraStock;
    page->textSpeedUpLockState = speedLock;
    page->textSpeedUp = speedText;
    page->btnReset = reset;
    page->btnUndo = undo;
    page->btnExtraBottle = extraBottle;
    page->btnMoreGame = moreGame;
    page->btnSetting = setting;
    page->btnShop = shop;
    page->btnRedEnvelope = wallet;
    page->btnSkipLevel = skip;
    page->btnSpeedUp = speed;
    page->btnChallenge = challenge;
    page->btnExitChallenge = exitChallenge;
    page->btnNormalChallenge = normalChallenge;
    page->testNextLevelBtn = nextLevel;
    // IconButton put the image and the button on one object, so this finds the speed icon itself.
    page->speedUpImage = speed->gameObject()->GetComponent<engine::Image>();
    page->RedPoint = redPoint->gameObject();
    page->adUndoTips = undoVideo->gameObject();
    page->levelTitle = levelTitle;
    page->challengeTitle = challengeTitle;
    root->SetActive(true);
    // The board asks the guide for hints through its singleton; let it find the page's guide
    // while the page is up (a closed page's objects are not found).
    GuideController::Instance();
    return page;
}
