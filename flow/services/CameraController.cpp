#include "flow/services/CameraController.h"

#include "engine/render/Camera.h"
#include "flow/core/StaticReset.h"

void CameraController::Awake() {
    // Placed on the camera object by the scene; a controller made by Instance() alone brings
    // its own camera so that MainCamera is never empty.
    mainCamera = gameObject()->GetComponent<engine::Camera>();
    if (!mainCamera) mainCamera = gameObject()->AddComponent<engine::Camera>();
}

void CameraController::OnDestroy() {
    if (mainCamera && mainCamera->gameObject() == gameObject()) mainCamera = nullptr;
    Singleton<CameraController>::OnDestroy();
}

namespace {
const StaticReset kStaticReset{"CameraController", &CameraController::ResetForTests};
}  // namespace
