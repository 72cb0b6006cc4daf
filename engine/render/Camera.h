#pragma once
// An orthographic camera looking down +z. orthographicSize is half the visible height in world
// units; the width follows the screen's aspect, so resizing the window shows more or less to the
// sides and never changes the zoom. Screen points are pixels from the bottom-left corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int depth = 0;                 // cameras draw in ascending depth
    bool isMainCamera = true;      // candidate for Camera::main()

    float aspect() const;
    // Half extents of the view in world units.
    Vec2 halfExtents() const;
    // Pixels -> world; z of the result is the camera's z plus the point's z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World -> pixels; z of the result is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The first active, enabled main camera (lowest depth wins); nullptr when none.
    static Camera* main();
};

}  // namespace engine
