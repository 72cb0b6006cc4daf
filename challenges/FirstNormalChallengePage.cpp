#include "challenges/FirstNormalChallengePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPageEvents.h"
#include "pagekit/ButtonClick.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"
#include "flow/services/Loc.h"
#include "platform/AdsManager.h"
#include "platform/AppManager.h"
#include "puzzle/PlayTypes.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AdsManager;
using Quorlen::Tools::AppManager;
using WaterPuzzle::RestrictType;

namespace {
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void StartSelected() {
    GameController::StartNormalChallengeLevel(GameController::CurNormalChallengeLevelIndex());
    Events::OnEnterChallengeLevel.Broadcast(true);
}
}  // namespace

void FirstNormalChallengePage::Awake() {
    motion_.Attach(this);
    if (closeBtn) closeBtn->onClick.AddListener(this, &FirstNormalChallengePage::Close);
    if (confirmBtn) {
        confirmBtn->onClick.AddListener(this, &FirstNormalChallengePage::OnClick);
        // Template puts the ButtonClick on this button; it has to be there when Awake runs, or
        // _confirmScript stays null and OnOpen leaves the button's look alone.
        _confirmScript = confirmBtn->gameObject()->GetComponent<ButtonClick>();
    }
    if (firstLevelConfirmBtn) firstLevelConfirmBtn->onClick.AddListener(this, &FirstNormalChallengePage::OnFirstClick);
}

void FirstNormalChallengePage::OnDestroy() { motion_.Kill(); }

void FirstNormalChallengePage::OnOpen() {
    motion_.Open(0.5f, 0.3f);
    const int i = GameController::CurNormalChallengeLevelIndex();
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    // An index outside the picture list, or a missing database, leaves the sprite as it was.
    if (previewImg && db && i >= 0 && i < static_cast<int>(db->previewDetailImage.size()))
        previewImg->sprite = UIController::GetUISprite(db->previewDetailImage[static_cast<std::size_t>(i)]);
    // Cleared first because SetPreviewText writes nothing for a missing level or for
    // RestrictType::None; the text of an earlier challenge would otherwise remain.
    if (previewText) previewText->text.clear();
    SetPreviewText();
    // The look follows whether a reward video is ready at this moment; it is not refreshed while
    // the page stays open.
    if (_confirmScript) {
        if (AdsManager::IsRewardVideoReady()) _confirmScript->BtnActive();
        else _confirmScript->BtnForbid();
    }
    // The two buttons exclude each other: index 0 shows the free start, index 1 and above the
    // video start.
    Show(firstLevelConfirmBtn, i == 0);
    Show(confirmBtn, i != 0);
}

void FirstNormalChallengePage::SetPreviewText() {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    const WaterPuzzle::LevelData* level = db ? db->GetNormalChallengeLevel(GameController::CurNormalChallengeLevelIndex()) : nullptr;
    if (!level || !previewText) return;
    switch (level->restrictType) {
        case RestrictType::Time: previewText->text = Loc::Get("idt_Timelimitedchallenge"); break;
        case RestrictType::Steps: previewText->text = Loc::Get("idt_Numberofsteps"); break;
        case RestrictType::Bottles: previewText->text = Loc::Get("idt_Bottlechallenge"); break;
        case RestrictType::None: break;
    }
}

// The free start closes the page directly, without the shrink that Close plays, and leaves the
// video count untouched.
void FirstNormalChallengePage::OnFirstClick() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    StartSelected();
    UIController::Close(UIPageId::FirstNormalChallenge);
}

void FirstNormalChallengePage::OnClick() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    // Nothing starts here; the level waits for the reward callback.
    AdsManager::ShowRewardVideo("rewardNormalChallenge", [this] { OnVideoWatched(); });
}

void FirstNormalChallengePage::OnVideoWatched() {
    // A reward that arrives after the page was left starts nothing behind the player's back.
    if (!UIController::IsOpened(UIPageId::FirstNormalChallenge)) return;
    StartSelected();
    RecordData& record = RecordManager::RecordData();
    // The count is raised and saved before the player data is reported, and the page closes last.
    record.totalADNum += 1;
    RecordManager::Save();
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
    UIController::Close(UIPageId::FirstNormalChallenge);
}

void FirstNormalChallengePage::Close() {
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    // The page is closed from the shrink's callback, so it stays open while the animation plays.
    motion_.Shrink(0.3f, [] { UIController::Close(UIPageId::FirstNormalChallenge); });
}

void FirstNormalChallengePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("ConfirmButton", confirmBtn);
    layout.Bind("FirstLevelConfirmButton", firstLevelConfirmBtn);
    layout.Bind("PreviewImage", previewImg);
    layout.Bind("PreviewText", previewText);
}

UIBasePage* FirstNormalChallengePage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<FirstNormalChallengePage>(parent);
    if (page->confirmBtn) page->confirmBtn->gameObject()->AddComponent<ButtonClick>();
    page->gameObject()->SetActive(true);
    return page;
}
