/*
 * Works out where the water surface lies in a tilted rectangular bottle and hands the layers'
 * colours and heights to the water material. Start has to run before the material updates, since
 * it measures the bottle and resolves the property ids they write through. After that Update
 * refreshes the heights while a pour is marked, and UpdateRotation turns the pivot to the tilt
 * GetRotation derives from the amount held.
 */
#include "prototype/WaterBottle.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace WaterPuzzle1 {

int WaterBottle::EdgeWidth() {
    static const int id = engine::Material::PropertyToID("_EdgeWidth");
    return id;
}

float WaterBottle::totalAmount() const {
    float sum = 0;
    for (const WaterLayer& l : layers) sum += l.Amount;
    return sum;
}

bool WaterBottle::isFull() const { return std::fabs(totalAmount() - size.x * size.y) < 0.01f; }

void WaterBottle::Start() {
    rend = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (rend) {
        engine::Rect bounds = rend->localBounds();
        size = {bounds.width, bounds.height};
    }
    for (int n = 1; n <= 4; ++n) {
        colorProperties[static_cast<std::size_t>(n - 1)] = engine::Material::PropertyToID("_Layer" + std::to_string(n) + "Color");
        heightProperties[static_cast<std::size_t>(n - 1)] = engine::Material::PropertyToID("_Layer" + std::to_string(n) + "Amount");
    }
    if (rend) rend->material()->SetFloat(EdgeWidth(), 0.05f);
    UpdateMatColor();
    UpdateMatHeight();
}

void WaterBottle::Update() {
    // Only heights are refreshed here; a change to the layers' colours needs its own
    // UpdateMatColor call.
    if (acting || !filling.empty()) UpdateMatHeight();
}

void WaterBottle::UpdateMatColor() {
    if (!rend || layers.empty()) return;
    engine::Material* m = rend->material();
    for (std::size_t i = 0; i < 4; ++i)
        m->SetColor(colorProperties[i], i < layers.size() ? layers[i].ColorIndex : layers.back().ColorIndex);
}

float WaterBottle::SurfaceDepth(float w, float h, float theta, float amount) {
    // The surface is level, so only the size of the tilt matters, not its side.
    float t = std::fabs(theta);
    float s = std::sin(t), c = std::cos(t);
    float e = (w * s + h * c) / 2;  // the centre above the lowest corner
    float g = w * w * std::tan(t) / 2;  // water that just covers the bottom edge as a triangle
    // Above g each unit of height adds a strip as long as the tilted surface, w / c. With w = 1, h
    // = 2, no tilt and amount 1, g is 0, u is 1 and the depth is 0.
    float u = amount > g ? w * s + (amount - g) / (w / c) : std::sqrt(2 * s * c * amount);
    return e - u;
}

void WaterBottle::UpdateMatHeight() {
    float theta = pivot ? pivot->localEulerAngles().z * engine::kDeg2Rad : 0;
    float sum = 0;
    // With no water the surface lies on the lowest corner.
    float last = SurfaceDepth(size.x, size.y, theta, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < layers.size()) {
            sum += layers[i].Amount;
            last = SurfaceDepth(size.x, size.y, theta, sum);
        }
        // Slots without a layer repeat the last surface, so they get no thickness.
        surfaceDepths[i] = last;
    }
    if (!rend) return;
    // The engine's water shader takes each layer's top as a height above the bottle's centre.
    engine::Material* m = rend->material();
    for (std::size_t i = 0; i < 4; ++i) m->SetFloat(heightProperties[i], -surfaceDepths[i]);
}

float WaterBottle::GetRotation() const {
    float a = totalAmount(), w = size.x, h = size.y;
    // Up to half full the water is a triangle from rim to bottom edge; beyond that the air is the
    // triangle. For w = 1, h = 2, a = 1 both formulas give a tangent of 2.
    if (2 * a <= w * h) return std::atan2(h * h, 2 * a);
    return std::atan2(2 * (w * h - a), w * w);
}

void WaterBottle::UpdateRotation() {
    if (!pivot) return;
    engine::Vec3 e = pivot->localEulerAngles();
    e.z = GetRotation() * engine::kRad2Deg;
    pivot->setLocalEulerAngles(e);
}

void WaterBottle::MoveWaterTo(WaterBottle* to) {
    acting = true;
    if (to) to->filling.push_back(this);
}

}  // namespace WaterPuzzle1
