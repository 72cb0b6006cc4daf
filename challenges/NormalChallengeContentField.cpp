#include "challenges/NormalChallengeContentField.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "pagekit/PageLayout.h"
#include "flow/services/Loc.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

namespace {
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

bool NormalChallengeContentField::IsUnlocked(int index) {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    // Without a database, or for an index outside the unlock list, the challenge counts as locked.
    if (!db || index < 0 || index >= static_cast<int>(db->normalChallengeUnlockLevel.size())) return false;
    // The level index counts from zero and the unlock level from one. With an unlock level of 10,
    // index 8 gives 9 and stays locked, while index 9 gives 10 and unlocks.
    return GameController::CurLevelIndex() + 1 >= db->normalChallengeUnlockLevel[static_cast<std::size_t>(index)];
}

void NormalChallengeContentField::InitItem(int index) {
    const WaterPuzzle::PuzzleDatabase* db = GameController::LevelDatabase();
    // A negative index turns into a huge unsigned value here, so the two size checks below reject
    // it as well.
    const std::size_t i = static_cast<std::size_t>(index);
    if (levelText && db && i < db->normalChallengeUnlockLevel.size())
        levelText->text = Loc::Get("idt_gameplay_level") + std::to_string(db->normalChallengeUnlockLevel[i]);
    if (previewImg && db && i < db->previewImage.size()) previewImg->sprite = UIController::GetUISprite(db->previewImage[i]);
    // The dimming takes the picture's own outline (rounded corners, margins), not its box.
    if (lockedBgImg && previewImg) lockedBgImg->sprite = previewImg->sprite;
    const bool unlocked = IsUnlocked(index);
    SetButtonText(Loc::Get(unlocked ? "idt_challenage_challenage" : "idt_Lock"));
    Show(lockedBgImg, !unlocked);
    if (unlocked) BtnAllow();
    else BtnForbid();
}

// Refreshes the row for the current progress and connects its button to onContentClick.
void NormalChallengeContentField::UpdateItem(int index, const std::function<void(int)>& onContentClick) {
    if (!IsUnlocked(index)) {
        Show(lockImg, true);
        SetButtonText(Loc::Get("idt_NowIsLocked"));
        BtnForbid();
    } else {
        SetButtonText(Loc::Get("idt_challenage_challenage"));
        // Set on every refresh: a row unlocked later in the run also loses its dimming.
        Show(lockedBgImg, false);
        // The pass mark depends on the reward record for this index, not on the unlock level.
        if (pass) pass->SetActive(RecordManager::RecordData().IsRewardGot(index));
        Show(lockImg, false);
        BtnAllow();
        if (levelText) {
            engine::RectTransform* r = engine::ui::Rect(levelText->gameObject());
            // Moves the level text to x = 0 and keeps its height, so repeated refreshes give the
            // same position.
            r->setAnchoredPosition({0, r->anchoredPosition().y});
            levelText->color = engine::Color{0x72 / 255.0f, 0x40 / 255.0f, 0x24 / 255.0f, 1};
        }
    }
    // The index is captured by value, so one shared callback can tell the rows apart. A locked row
    // gets the handler too, but BtnForbid has hidden its button.
    if (btnChallenge) btnChallenge->onClick.AddListener(static_cast<const void*>(this), [onContentClick, index] { onContentClick(index); });
}

void NormalChallengeContentField::SetButtonText(const std::string& text) {
    // The forbidden look carries the same label, since it shows in the button's place.
    if (btnChallengeText) btnChallengeText->text = text;
    if (forbidText_) forbidText_->text = text;
}

// Button and forbidden image swap places: this call and BtnForbid set them to opposite states, so
// one of the two is visible.
void NormalChallengeContentField::BtnAllow() {
    if (btnForbidImg) btnForbidImg->SetActive(false);
    if (btnChallenge) btnChallenge->gameObject()->SetActive(true);
}

void NormalChallengeContentField::BtnForbid() {
    if (btnForbidImg) btnForbidImg->SetActive(true);
    if (btnChallenge) btnChallenge->gameObject()->SetActive(false);
}

void NormalChallengeContentField::ReMoveListener(int /*index*/, const std::function<void(int)>& /*onContentClick*/) {
    // Clears the button's whole listener list, whoever added the handlers; both arguments are
    // ignored.
    if (btnChallenge) btnChallenge->onClick.RemoveAllListeners();
}

void NormalChallengeContentField::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("ChallengeButton", btnChallenge);
    layout.Bind("ForbidImage", btnForbidImg);
    // Button and forbidden image have separate labels, which SetButtonText writes together.
    layout.Bind("ChallengeButton/Text", btnChallengeText);
    layout.Bind("ForbidImage/Text", forbidText_);
    layout.Bind("LevelText", levelText);
    layout.Bind("PreviewImage", previewImg);
    layout.Bind("LockedBgImage", lockedBgImg);
    layout.Bind("LockImage", lockImg);
    layout.Bind("Pass", pass);
}

NormalChallengeContentField* NormalChallengeContentField::Template(engine::GameObject* parent) {
    auto* row = PageLayout::Build<NormalChallengeContentField>(parent);
    row->gameObject()->SetActive(true);
    return row;
}
