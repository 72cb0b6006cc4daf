#include "flow/pages/UITouchHandler.h"

#include "board/BottleController.h"
#include "board/BottlesManager.h"
#include "board/TapController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "flow/services/CameraController.h"

void UITouchHandler::OnPointerClick(engine::PointerEventData& e) {
    engine::Camera* camera = CameraController::MainCamera();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(*camera, e.position);
    if (!hit) return;

    engine::GameObject* hitObject = hit.collider->gameObject();
    BottlesManager* board = BottlesManager::Instance();
    BottleController* bottle = nullptr;
    if (hitObject->GetComponent<TapController>()) {
        engine::Log::Info("raycast tapclicked");
        if (board) board->isTapClicked = true;
        // The tap's collider sits on a child object, so its bottle is looked up on the direct
        // parent.
        engine::Transform* parent = hitObject->transform()->parent();
        bottle = parent ? parent->gameObject()->GetComponent<BottleController>() : nullptr;
    } else {
        bottle = hitObject->GetComponent<BottleController>();
        if (board) board->isTapClicked = false;
    }
    // The bottle is null here when the object hit, or the tap's parent, carries no
    // BottleController.
    BottlesManager::CheckHitBottle(bottle);
}
