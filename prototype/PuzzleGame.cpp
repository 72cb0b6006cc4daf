/*
 * Runs the prototype board. Start creates one bottle for each entry of the first arrangement and
 * copies its layers in. A click is turned into a ray, the ray into a bottle, and Touch then either
 * selects that bottle or tries to pour the selected one into it. CanMove decides whether the pour
 * is allowed, and the bottle's own MoveWaterTo carries it out.
 */
#include "prototype/PuzzleGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "prototype/WaterBottle.h"

namespace WaterPuzzle1 {

void PuzzleGame::Start() {
    if (!_database1 || _database1->datas.empty() || !bottlePrefab) {
        engine::Log::Error("PuzzleGame Start: no puzzle in the database or no bottle template");
        return;
    }
    const PuzzleData& data = _database1->datas.front();
    const std::size_t n = data.bottleDatas.size();
    // With a width of 6 and seven bottles the step is 6 / 6 = 1, so x runs from -3 to 3, centred
    // on zero.
    for (std::size_t i = 0; i < n; ++i) {
        // One bottle stands in the middle (the spread formula would divide by zero).
        float x = n > 1 ? gameArea.x / static_cast<float>(n - 1) * static_cast<float>(i) - gameArea.x * 0.5f : 0;
        engine::GameObject* copy = bottlePrefab();
        copy->transform()->setPosition({x, 0, 0});
        copy->transform()->setLocalEulerAngles({0, 0, 0});
        auto* bottle = copy->GetComponentInChildren<WaterBottle>();
        if (!bottle) {
            engine::Log::Error("PuzzleGame Start: the bottle template has no WaterBottle");
            continue;
        }
        bottle->layers = data.bottleDatas[i].WaterLayers;
        bottle->originPos = {x, 0, 0};
        bottles.push_back(bottle);
    }
}

// The order matters: emptiness is settled before either top is read, and an empty target takes any
// colour.
bool PuzzleGame::CanMove(const WaterBottle& from, const WaterBottle& to) {
    if (from.isEmpty()) return false;
    if (to.isEmpty()) return true;
    if (!(from.top().ColorIndex == to.top().ColorIndex)) return false;
    return !to.isFull();
}

void PuzzleGame::OnPointerClick(engine::PointerEventData& e) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(*camera, e.position);
    if (!hit) return;
    // The collider belongs to the template's root and the bottle to a child. A hit on something
    // without a bottle passes null, which Touch ignores.
    Touch(hit.collider->gameObject()->GetComponentInChildren<WaterBottle>());
}

void PuzzleGame::Touch(WaterBottle* t) {
    // A busy bottle can be neither source nor target, and touching the selected bottle again
    // leaves it selected.
    if (!t || t->acting || !t->filling.empty() || t == selectedBottle) return;
    if (!selectedBottle) {
        selectedBottle = t;
        return;
    }
    if (CanMove(*selectedBottle, *t)) {
        targetBottle = t;
        if (t->isEmpty()) {
            // The new layer starts at amount 0 in the poured colour, so the target already has a
            // matching top when MoveWaterTo is called.
            t->layers.push_back({0, selectedBottle->top().ColorIndex});
            t->UpdateMatColor();
        }
        selectedBottle->MoveWaterTo(t);
    }
    // Reached after a refused pour too, so a wrong second touch drops the selection rather than
    // moving it.
    selectedBottle = nullptr;
}

}  // namespace WaterPuzzle1
