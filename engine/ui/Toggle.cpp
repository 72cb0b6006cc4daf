/*
 * Keeps an on/off state, its check mark and the rule of one active toggle per group in step.
 * Clicks and both public setters end in Set, which applies the group rule, switches the others off
 * and then raises the events. Toggle and group hold raw pointers to each other, so each OnDestroy
 * clears the other's side.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::setIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        UpdateGraphic();
        return;
    }
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this) {
        // The group keeps one toggle on.
        UpdateGraphic();
        return;
    }
    isOn_ = on;
    if (on && group_) {
        // A copy, because a listener called in the loop may change the group's list through
        // setGroup.
        std::vector<Toggle*> others = group_->toggles_;
        for (Toggle* other : others)
            if (other != this && other->isOn_) {
                other->isOn_ = false;
                other->UpdateGraphic();
                // The others report false before this toggle reports true; isOn_ is already set,
                // so their listeners see the new state.
                if (notify) other->onValueChanged.Invoke(false);
            }
    }
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (group_) std::erase(group_->toggles_, this);
    group_ = g;
    if (group_) {
        group_->toggles_.push_back(this);
        if (isOn_)
            for (Toggle* other : group_->toggles_)
                if (other != this && other->isOn_) {
                    // A toggle that joins while on gives way to one already on, without an event.
                    isOn_ = false;
                    break;
                }
    }
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::Start() { UpdateGraphic(); }

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (group_) std::erase(group_->toggles_, this);
    group_ = nullptr;
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->setEnabled(isOn_);
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

}  // namespace engine
