#pragma once
// The main camera's singleton: MainCamera is the camera of its object from its creation on.
#include "flow/core/Singleton.h"

namespace engine {
class Camera;
}

class CameraController : public Singleton<CameraController> {
public:
    static engine::Camera* MainCamera() { return mainCamera; }

    void Awake() override;
    void OnDestroy() override;
    static void ResetForTests() { mainCamera = nullptr; }

private:
    static inline engine::Camera* mainCamera = nullptr;
};
