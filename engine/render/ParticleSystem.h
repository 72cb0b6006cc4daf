#pragma once
// A small particle system: bursts and a steady rate, random lifetime, speed, size and colour
// between two values, gravity, a spread of directions around "up", fading to an end colour.
// Particles live in world space and are simulated in the scene (headless runs too); the
// renderer only draws them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    Color startColor;
};

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
};

class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 1;             // seconds of emission per cycle
    bool looping = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    int maxParticles = 300;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float speedMin = 1, speedMax = 3;  // world units per second
    float sizeMin = 0.08f, sizeMax = 0.16f;
    float endSizeFactor = 0.3f;     // size at death relative to birth
    Color colorA = Color::White(), colorB = Color::White();  // start colour: random between
    Color endColor{1, 1, 1, 0};     // multiplied in over the lifetime
    float gravity = 0;              // world units per second squared, downward
    float drag = 0;                 // fraction of speed lost per second
    float spinMin = 0, spinMax = 0; // degrees per second
    // Emission.
    float rateOverTime = 0;         // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape: births inside a circle, directions within spreadDegrees around directionDegrees.
    float shapeRadius = 0;
    float directionDegrees = 90;
    float spreadDegrees = 360;
    // Drawing.
    const Sprite* texture = nullptr;  // nullptr draws soft round dots
    int sortingOrder = 0;

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a live particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);
    void Emit(int count);

    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float rateDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
