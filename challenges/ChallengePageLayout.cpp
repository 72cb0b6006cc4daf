// The seven-day board's bindings to its layout (content/ui/ChallengePage.json): seven day slots
// (Slot0 .. Slot6, the seventh the wide grand-prize slot), the start button with its two looks,
// the cash pool with its glow, the envelopes that fly into it and the overlay that blocks touches
// while they fly.
#include <string>

#include "challenges/ChallengePage.h"
#include "challenges/ChallengePageContentField.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pagekit/ButtonClick.h"
#include "pagekit/PageLayout.h"
#include "flow/services/Loc.h"

// Fills the page's widget pointers by their layout names. The slot widgets are parked in slots_,
// from where Template copies them into the slot components once those have been added.
void ChallengePage::BindLayout(const engine::ui::Layout& layout) {
    layout.Bind("StartButton", clickBtn);
    layout.Bind("CloseButton", closeBtn);
    layout.Bind("CashPool", cashPoolText);
    layout.Bind("LightOutLine", lightOutLine);
    layout.Bind("Mask", aMask);
    layout.Bind("RedEnvelopeField", redEnvelopeField);
    // The vector gets its three null entries before the loop, because the bindings below write
    // into existing elements; indexing an empty vector would be out of bounds.
    flyRedEnvelopes.assign(kFlyingEnvelopes, nullptr);
    for (std::size_t i = 0; i < kFlyingEnvelopes; ++i)
        layout.Bind("FlyRedEnvelope" + std::to_string(i), flyRedEnvelopes[i]);
    for (std::size_t k = 0; k < kSlots; ++k) {
        // Child names are built as paths under the slot, so k = 2 binds "Slot2" itself and then
        // "Slot2/IndexText", "Slot2/RewardText" and so on.
        const std::string slot = "Slot" + std::to_string(k);
        SlotWidgets& w = slots_[k];
        layout.Bind(slot, w.root);
        layout.Bind(slot + "/IndexText", w.indexText);
        layout.Bind(slot + "/RewardText", w.rewardText);
        layout.Bind(slot + "/UndoImage", w.undoImage);
        layout.Bind(slot + "/BottleImage", w.bottleImage);
        layout.Bind(slot + "/AvailableImage", w.availableImage);
        layout.Bind(slot + "/RedEnvelopeImage", w.redEnvelopeImage);
        layout.Bind(slot + "/GetButton", w.btnGet);
        layout.Bind(slot + "/Check", w.check);
    }
}

// Builds the page, then gives the slots found in the layout their component and hands them over in
// contentFields.
UIBasePage* ChallengePage::Template(engine::GameObject* parent) {
    ChallengePage* page = PageLayout::Build<ChallengePage>(parent);
    if (page->clickBtn) page->clickBtn->gameObject()->AddComponent<ButtonClick>();
    page->contentFields.clear();
    for (std::size_t k = 0; k < kSlots; ++k) {
        const SlotWidgets& w = page->slots_[k];
        // A slot without a root gets no component and no entry, so contentFields can be shorter
        // than kSlots.
        if (!w.root) continue;
        auto* field = w.root->AddComponent<ChallengePageContentField>();
        field->indexText = w.indexText;
        field->rewardText = w.rewardText;
        field->undoImage = w.undoImage;
        field->bottleImage = w.bottleImage;
        field->availableImage = w.availableImage;
        field->redEnvelopeImage = w.redEnvelopeImage;
        field->btnGet = w.btnGet;
        field->check = w.check;
        if (field->indexText) {
            std::string day = Loc::Get("idt_ChallengeDay");
            const std::size_t at = day.find("{0}");
            // The three characters of the "{0}" mark give way to the day counted from one: slot 0
            // shows 1 and slot 6 shows 7. A text without the mark is shown as it is.
            if (at != std::string::npos) day.replace(at, 3, std::to_string(k + 1));
            field->indexText->text = day;
        }
        page->contentFields.push_back(field);
    }
    page->gameObject()->SetActive(true);
    return page;
}
