#include "pagekit/ButtonClick.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void ButtonClick::Awake() {
    _thisBtn = gameObject()->GetComponent<engine::Button>();
    engine::Transform* t = transform();
    if (t->childCount() > 1) {
        _activeState = t->GetChild(0)->gameObject();
        _forbidState = t->GetChild(1)->gameObject();
    }
}

void ButtonClick::BtnActive() {
    if (_thisBtn) _thisBtn->setEnabled(true);
    if (_activeState) _activeState->SetActive(true);
    if (_forbidState) _forbidState->SetActive(false);
}

void ButtonClick::BtnForbid() {
    if (_thisBtn) _thisBtn->setEnabled(false);
    if (_activeState) _activeState->SetActive(false);
    if (_forbidState) _forbidState->SetActive(true);
}

void ButtonClick::BtnClick() {
    engine::Tweens::Kill(transform(), true);
    transform()->setLocalScale({1, 1, 1});
    engine::DOScale(transform(), 0.9f, 0.08f)->SetLoops(2, engine::LoopType::Yoyo)->SetUpdate(true);
}
