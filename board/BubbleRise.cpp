/*
 * Scatters each added sprite at a random place, speed and wobble phase, then moves it every update
 * and writes its local position.
 */
#include "board/BubbleRise.h"

#include <cmath>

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
    // About one full turn of the sine, so the bubbles don't sway in step.
    b.phase = engine::Random::Range(0.0f, 6.28f);
    bubbles.push_back(b);
}

void BubbleRise::Update() {
    const float dt = engine::Time::deltaTime();
    for (Bubble& b : bubbles) {
        b.y += b.speed * dt;
        b.phase += dt * 3.0f;
        if (b.y > topY) {
            b.y = floorY;
            b.x = engine::Random::Range(-halfWidth, halfWidth);
        }
        // The wobble is added only to the drawn position, so b.x itself never drifts.
        if (b.sprite) b.sprite->transform()->setLocalPosition({b.x + 0.03f * std::sin(b.phase), b.y, -0.01f});
    }
}
