#include "board/BubbleRise.h"

#include <cmath>

#include "engine/core/AmbientClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void BubbleRise::Add(engine::SpriteRenderer* sprite) {
    Bubble b;
    b.sprite = sprite;
    b.x = engine::Random::Range(-halfWidth, halfWidth);
    b.y = engine::Random::Range(floorY, topY);
    b.speed = engine::Random::Range(0.25f, 0.6f);
    b.phase = engine::Random::Range(0.0f, 6.28f);
    Place(b);  // where it starts, before the clock's first step
    bubbles.push_back(b);
}

void BubbleRise::Place(const Bubble& b) {
    if (b.sprite) b.sprite->transform()->setLocalPosition({b.x + 0.03f * std::sin(b.phase), b.y, -0.01f});
}

void BubbleRise::Update() {
    // An ambient effect: the bubbles move on the ambient clock's steps, by the time since the last.
    pending_ += engine::Time::deltaTime();
    if (!engine::AmbientClock::StepsThisFrame()) return;
    const float dt = pending_;
    pending_ = 0;
    for (Bubble& b : bubbles) {
        b.y += b.speed * dt;
        b.phase += dt * 3.0f;
        if (b.y > topY) {
            b.y = floorY;
            b.x = engine::Random::Range(-halfWidth, halfWidth);
        }
        Place(b);
    }
}
