#include "pagekit/PageMotion.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void PageMotion::Attach(engine::Component* page) {
    page_ = page;
    group_ = page->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = page->gameObject()->AddComponent<engine::CanvasGroup>();
    Hide();
}

void PageMotion::Kill() {
    for (engine::TweenPtr* t : {&fade_, &grow_, &shrink_})
        if (*t) (*t)->Kill();
    shrinking_ = false;
}

void PageMotion::Hide() {
    if (!page_) return;
    Kill();
    page_->transform()->setLocalScale({0, 0, 0});
    group_->alpha = 0;
}

bool PageMotion::moving() const {
    for (const engine::TweenPtr* t : {&fade_, &grow_, &shrink_})
        if (*t && (*t)->IsActive() && !(*t)->IsComplete()) return true;
    return false;
}

void PageMotion::Open(float fadeSeconds, float growSeconds) {
    if (!page_) return;
    Kill();
    fade_ = Fade(1.0f, fadeSeconds)->SetUpdate(true);
    grow_ = engine::DOScale(page_->transform(), 1.0f, growSeconds)->SetUpdate(true);
}

engine::TweenPtr PageMotion::Fade(float alpha, float seconds) const {
    engine::CanvasGroup* group = group_;
    return engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, seconds);
}

void PageMotion::Shrink(float seconds, std::function<void()> done, bool fadeOut) {
    if (!page_) return;
    if (shrink_) shrink_->Kill();
    if (grow_) grow_->Kill();
    if (fadeOut) {
        if (fade_) fade_->Kill();
        fade_ = Fade(0.0f, seconds)->SetUpdate(true);
    }
    shrinking_ = true;
    shrink_ = engine::DOScale(page_->transform(), 0.0f, seconds)->SetUpdate(true)->OnComplete([this, done = std::move(done)] {
        shrinking_ = false;
        if (done) done();
    });
}
