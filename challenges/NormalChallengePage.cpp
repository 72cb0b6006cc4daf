#include "challenges/NormalChallengePage.h"

#include "challenges/NormalChallengeContentField.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "flow/pages/MainPageEvents.h"
#include "pagekit/PageLayout.h"
#include "flow/services/AudioController.h"
#include "record/RecordManager.h"

void NormalChallengePage::Awake() {
    motion_.Attach(this);
    if (closeBtn) closeBtn->onClick.AddListener(this, &NormalChallengePage::Close);
    LayGrid();
}

void NormalChallengePage::LayGrid() {
    const PageLandscape* wide = gameObject()->GetComponent<PageLandscape>();
    const float k = wide ? wide->appliedFactor() : 1.0f;
    const int columns = wide && wide->wide() ? kWideColumns : kColumns;
    if (contentFieldFather) {
        engine::RectTransform* r = engine::ui::Rect(contentFieldFather);
        const int rows = (normalContentFieldsAmount + columns - 1) / columns;
        r->setSizeDelta({r->sizeDelta().x, static_cast<float>(rows) * kRowPitch * k});
    }
    for (std::size_t i = 0; i < normalContentFields.size(); ++i)
        if (NormalChallengeContentField* row = normalContentFields[i]) {
            const int at = static_cast<int>(i);
            engine::ui::Rect(row->gameObject())
                ->setAnchoredPosition({(kGridMargin + static_cast<float>(at % columns) * kColumnPitch) * k,
                                       -static_cast<float>(at / columns) * kRowPitch * k});
        }
}

void NormalChallengePage::OnDestroy() { motion_.Kill(); }

void NormalChallengePage::OnOpen() {
    if (!isNormalChallengePageInit) {
        InitItems();
        isNormalChallengePageInit = true;
    }
    motion_.Open(0.5f, 0.3f);
    UpdateItems();
}

void NormalChallengePage::InitItems() {
    if (!normalContentFieldPrefab || !contentFieldFather) return;
    for (NormalChallengeContentField* row : normalContentFields)
        if (row) engine::GameObject::Destroy(row->gameObject());
    normalContentFields.clear();
    for (int i = 0; i < normalContentFieldsAmount; ++i) {
        NormalChallengeContentField* row = normalContentFieldPrefab(contentFieldFather);
        if (!row) continue;
        row->InitItem(i);
        normalContentFields.push_back(row);
    }
    LayGrid();
}

void NormalChallengePage::UpdateItems() {
    // One handler a row: the ones of an earlier opening go first.
    RemoveRowListeners();
    for (std::size_t i = 0; i < normalContentFields.size(); ++i)
        if (normalContentFields[i])
            normalContentFields[i]->UpdateItem(static_cast<int>(i), [this](int index) { OnContentButtonClick(index); });
}

void NormalChallengePage::RemoveRowListeners() {
    for (std::size_t i = 0; i < normalContentFields.size(); ++i)
        if (normalContentFields[i]) normalContentFields[i]->ReMoveListener(static_cast<int>(i), {});
}

void NormalChallengePage::OnContentButtonClick(int index) {
    // Checked before the index is stored, so a late tap during the shrink cannot change the
    // selection under the preview page.
    if (motion_.shrinking()) return;
    AudioController::PlaySound("Click");
    // Has to come before Open, because the preview chooses picture, text and start button from
    // this index.
    GameController::setCurNormalChallengeLevelIndex(index);
    Close();
    UIController::Open(UIPageId::FirstNormalChallenge);
}

void NormalChallengePage::Close() {
    if (motion_.shrinking()) return;
    // The handlers go at the start of the shrink, while the rows are still visible.
    RemoveRowListeners();
    AudioController::PlaySound("Click");
    motion_.Shrink(0.3f, [] { UIController::Close(UIPageId::NormalChallenge); });
}

void NormalChallengePage::OnClick() {
    AudioController::PlaySound("Click");
    const int index = RecordManager::RecordData().NormalChallengeIndex;
    GameController::StartNormalChallengeLevel(index);
    GameController::setCurNormalChallengeLevelIndex(index);
    Events::OnEnterChallengeLevel.Broadcast(true);
    UIController::Close(UIPageId::NormalChallenge);
}

void NormalChallengePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("ScrollView/Content", contentFieldFather);
    normalContentFieldPrefab = &NormalChallengeContentField::Template;
    // The rows are made at the first opening; their layout is required all the same.
    if (layout.dry()) PageLayout::Check<NormalChallengeContentField>();
}

UIBasePage* NormalChallengePage::Template(engine::GameObject* parent) {
    auto* page = PageLayout::Build<NormalChallengePage>(parent);
    if (auto* wide = page->gameObject()->GetComponent<PageLandscape>()) wide->onWritten = [page] { page->LayGrid(); };
    page->gameObject()->SetActive(true);
    return page;
}
