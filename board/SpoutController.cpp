/*
 * Shows and hides a stream sprite whose width swings without end while it is on screen: Awake
 * builds one looping tween and pauses it, and Show and Hide then only resume and pause that same
 * tween.
 */
#include "board/SpoutController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void SpoutController::Awake() {
    engine::Transform* t = transform();
    // Only x is animated; y and z are read afresh at each step, so the height written by Show is
    // not overwritten.
    anim = engine::Tweens::To([t] { return t->localScale().x; },
                              [t](float x) {
                                  auto s = t->localScale();
                                  t->setLocalScale({x, s.y, s.z});
                              },
                              0.7f, 0.5f);
    anim->SetTarget(t);
    anim->SetLoops(-1, engine::LoopType::Yoyo)->SetEase(engine::Ease::Linear)->SetAutoKill(false);
    anim->Pause();
    rendererEnabled = false;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->setEnabled(false);
}

void SpoutController::Show(engine::Vec3 position, float height, engine::Color streamColor) {
    transform()->setPosition(position);
    auto s = transform()->localScale();
    transform()->setLocalScale({s.x, height, s.z});
    color = streamColor;
    rendererEnabled = true;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        r->color = streamColor;
        r->setEnabled(true);
    }
    gameObject()->SetActive(true);
    if (anim) anim->Play();
}

void SpoutController::Hide() {
    // Pausing keeps the tween, so the next Show goes on from the width it stopped at.
    if (anim) anim->Pause();
    gameObject()->SetActive(false);
    rendererEnabled = false;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->setEnabled(false);
}
