#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AmbientClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TweenManager::Instance().Clear();
        Log::SetEcho(false);
        logHandle_ = Log::Subscribe([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Info) logs.push_back(message);
        });
    }
    void TearDown() override {
        // Callbacks may refer to locals of the test body, which no longer exist at this point.
        // Clear drops tweens without firing OnKill, so leftover tweens don't call into them.
        TweenManager::Instance().Clear();
        Log::Unsubscribe(logHandle_);
        Log::SetEcho(true);
        Time::Reset();
    }

    static void Frame(float dt = kStep) {
        // The same step goes to the scaled and the real clock, so the two differ only through the
        // time scale.
        Time::Advance(dt, dt);
        TweenManager::Instance().Tick();
    }
    static void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Frames until the tween is complete or gone; -1 when that takes more than `limit`.
    static int FramesUntilDone(const TweenPtr& t, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            // Both conditions are needed: a finished tween that is killed automatically becomes
            // inactive, while one with SetAutoKill(false) stays active and reports complete. The
            // count includes the frame that finished it, and a tween that was done before the call
            // still returns 1.
            if (t->IsComplete() || !t->IsActive()) return i;
        }
        return -1;
    }
    // Animates the fixture's value from whatever it holds when the tween starts. The linear ease
    // replaces the default, so expected values are simply start + (end - start) * elapsed /
    // duration.
    TweenPtr FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    float value = 0;
    std::vector<std::string> logs;
    int logHandle_ = 0;
};

void ExpectVec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Eases -----------------------------------------------------------------------------------------

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so it relies on the eases being contiguous from Linear to
    // InOutElastic. An ease placed after InOutElastic would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The ends are compared exactly, because a tween that finishes must land on its end value
        // without rounding.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        // No jump onto the pinned ends.
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.01f) << EaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.01f) << EaseName(ease);
    }
}

TEST(TweenEase, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values can be worked out by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at
    // 0.75 it is 1 - 2 * 0.25 * 0.25 = 0.875. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375
    // at the midpoint. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.8f, 0.8f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutCubic, 0.25f, 0.0625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(TweenEase, OutBackOvershootsAndOutElasticOscillatesAboveOne) {
    float maxBack = 0, maxElastic = 0;
    // Samples 0.01 to 0.99 only, since both ends are pinned and can't show an overshoot.
    for (int i = 1; i < 100; ++i) {
        maxBack = std::max(maxBack, EvaluateEase(Ease::OutBack, static_cast<float>(i) / 100.0f));
        maxElastic = std::max(maxElastic, EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_GT(maxElastic, 1.1f);
}

// Timing ----------------------------------------------------------------------------------------

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSequencesAreLinear) {
    TweenPtr t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_EQ(t->GetEase(), Ease::OutQuad);
    Frames(30);
    // OutQuad half way is 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    EXPECT_EQ(Tweens::Sequence()->GetEase(), Ease::Linear);
}

TEST_F(TweenTest, ReachesExactlyItsEndOnTheFrameElapsedReachesDurationUnderEachClock) {
    struct Case {
        float scale;
        bool independent;
        int frames;
    };
    // The duration is 1 s, so a tween on game time needs 60 / scale frames. An independent tween
    // ignores the scale and takes 60 even when the scale is 0.
    const Case cases[] = {
        {1.0f, false, 60}, {2.0f, false, 30}, {0.5f, false, 120}, {2.0f, true, 60}, {0.0f, true, 60},
    };
    for (const Case& c : cases) {
        Time::Reset();
        Time::setTimeScale(c.scale);
        value = 0;
        int completions = 0;
        TweenPtr t = FloatTo(0.3f, 1.0f)->SetUpdate(c.independent)->OnComplete([&] { ++completions; });
        int frame = 0;
        while (frame < 1000 && completions == 0) {
            // Checked before each frame, so a tween that lands on its end early fails here and not
            // only in the frame count.
            EXPECT_LT(value, 0.3f);
            Frame();
            ++frame;
        }
        EXPECT_EQ(frame, c.frames) << "scale " << c.scale << " independent " << c.independent;
        EXPECT_EQ(value, 0.3f);
        // Further frames after the end show that OnComplete does not fire a second time.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, RoundingOfTheFrameStepsDoesNotCostAFrame) {
    // Three float steps of 0.1 sum to a hair under 0.3f.
    int completions = 0;
    FloatTo(1, 0.3f)->OnComplete([&] { ++completions; });
    SequencePtr s = Tweens::Sequence();
    // Shares the counter with the tween above. After two steps of 0.1 only this callback can be
    // due, because the tween needs a third one.
    s->AppendInterval(0.2f)->AppendCallback([&] { ++completions; });
    Frames(2, 0.1f);
    EXPECT_EQ(completions, 1);  // the callback at 0.2
    Frame(0.1f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, GameTimeTweenHoldsWhileTheGameIsPausedButAnIndependentOneRuns) {
    float other = 0;
    Time::setTimeScale(0);
    FloatTo(1, 1);
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    // 30 frames of 1/60 s on the real clock are half of the 1 s duration, while the game-time
    // tween has not moved at all.
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

// An ambient tween moves only on the ambient clock's steps (one frame in three at 60 frames a
// second), by all the time since its last step, so it stays where a plain tween is on those
// frames; paused, it banks no time; on the unscaled clock it runs while the game is paused.
TEST_F(TweenTest, AmbientTweenStepsOnTheAmbientClockAndKeepsThePlainTweensPace) {
    float plain = 0;
    TweenPtr ambient = FloatTo(3, 3)->SetAmbient()->SetLoops(-1, LoopType::Yoyo);
    Tweens::To([&] { return plain; }, [&](float v) { plain = v; }, 3.0f, 3.0f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    int changes = 0, steps = 0;
    for (int i = 0; i < 240; ++i) {
        const float before = value;
        Frame();
        const bool step = AmbientClock::StepsThisFrame();
        steps += step;
        if (value != before) {
            ++changes;
            EXPECT_TRUE(step) << "moved between steps, frame " << i;
        }
        if (step) {
            EXPECT_NEAR(value, plain, 1e-3f) << "frame " << i;
        }
    }
    EXPECT_EQ(changes, steps);
    EXPECT_NEAR(steps, 80, 1);

    ambient->Pause();
    Frames(120);
    const float paused = value;
    ambient->Play();
    Frames(3);
    EXPECT_NEAR(value, paused, 3.0f * 3 / 60 + 1e-3f) << "no jump for the paused time";

    float independent = 0;
    Time::setTimeScale(0);
    Tweens::To([&] { return independent; }, [&](float v) { independent = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true)->SetAmbient();
    Frames(30);
    EXPECT_NEAR(independent, 0.5f, 1.0f / 20 + 1e-4f);
    EXPECT_GT(independent, 0.0f);
}

TEST_F(TweenTest, LinearValueFollowsElapsedTime) {
    // From 0 to 2 in 1 s: 15 frames give 0.25 * 2 = 0.5, and 45 frames give 0.75 * 2 = 1.5.
    FloatTo(2, 1);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    // The delay lasts 30 frames and is used up by the 20 and the 10 below. The run from 4 to 10
    // then starts, so 30 more frames give 4 + 6 * 0.5 = 7.
    TweenPtr t = FloatTo(10, 1)->SetDelay(0.5f);
    Frames(20);
    EXPECT_EQ(value, 0.0f);  // still waiting
    value = 4;               // changed during the delay: the tween starts from here
    Frames(10);
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_EQ(FramesUntilDone(t), 30);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, OnStartFiresOnceAfterTheDelayAndOnUpdateEveryStep) {
    int starts = 0, updates = 0;
    FloatTo(1, 0.5f)->SetDelay(0.25f)->OnStart([&] { ++starts; })->OnUpdate([&] { ++updates; });
    Frames(14);
    EXPECT_EQ(starts, 0);
    Frames(1);
    EXPECT_EQ(starts, 1);
    Frames(40);
    EXPECT_EQ(starts, 1);
    // The delay ends on frame 15 and the tween finishes 30 frames later on frame 45, so the
    // updates come from frames 15 to 45. The last 10 of the 55 frames add nothing.
    EXPECT_EQ(updates, 31);  // the step that ended the delay, then 30 more
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndAtTheFirstTick) {
    int completions = 0;
    FloatTo(5, 0)->OnComplete([&] { ++completions; });
    // Creating the tween writes nothing, even with no duration; the end value arrives with the
    // first tick.
    EXPECT_EQ(value, 0.0f);
    Frame();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BadDurationIsReportedAndTreatedAsZero) {
    // NaN is reported when the tween is made. After that it runs as if the duration were 0, so the
    // first frame completes it.
    TweenPtr t = FloatTo(3, std::nanf(""));
    EXPECT_TRUE(Logged("invalid duration"));
    Frame();
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(t->IsActive());
}

// Loops -----------------------------------------------------------------------------------------

TEST_F(TweenTest, YoyoLoopsPlayBackAndEndOnTheStart) {
    int completions = 0;
    // Two loops of 60 frames each: up to 1 by frame 60, back to 0.5 by frame 90 and to 0 by frame
    // 120. OnComplete belongs to the whole run, not to a loop.
    TweenPtr t = FloatTo(1, 1)->SetLoops(2, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    Frames(60);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(t->CompletedLoops(), 1);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    TweenPtr t = FloatTo(1, 1)->SetLoops(3, LoopType::Restart);
    // One frame into the second loop, so the value is a sixtieth of the way again. After 60 more
    // frames it is one frame into the third loop, and 59 are left of the 180.
    Frames(61);
    EXPECT_NEAR(value, 1.0f / 60.0f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(value, 1.0f / 60.0f, 1e-3f);
    EXPECT_EQ(FramesUntilDone(t), 59);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, IncrementalLoopsGoOnFromTheLastEnd) {
    value = 1;
    // Each loop covers the distance from 1 to 2 and begins where the last one ended. Frame 45 is
    // one and a half loops in, so the value is 1 + 1.5 = 2.5, and three loops end at 1 + 3 = 4.
    TweenPtr t = FloatTo(2, 0.5f)->SetLoops(3, LoopType::Incremental);
    Frames(45);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    FramesUntilDone(t);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessYoyoNeverCompletesAndStaysWithinItsRange) {
    int completions = 0;
    TweenPtr t = FloatTo(1.07f, 0.8f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    // Set after the tween is made but before its first step. The start is captured at that step,
    // so the range is 1 to 1.07 and not 0 to 1.07.
    value = 1;
    float lo = 10, hi = -10;
    // A leg lasts 0.8 s, or 48 frames, so 2000 frames cover more than 40 legs. That gives drift at
    // the turning points time to show.
    for (int i = 0; i < 2000; ++i) {
        Frame();
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_GE(lo, 1.0f - 1e-5f);
    EXPECT_LE(hi, 1.07f + 1e-5f);
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 1.06f);
    // -1 stands for an endless total; there is no finite duration to return when loops are
    // included.
    EXPECT_EQ(t->Duration(true), -1.0f);
    t->Complete();  // no end to jump to
    EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenTest, ALargeFrameStepFinishesAllLoopsAtOnce) {
    int completions = 0;
    FloatTo(1, 0.1f)->SetLoops(5, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    // The step of 3 s is far beyond the 0.5 s that all five loops take together, yet the end state
    // and the single completion must be the same as with small steps.
    Frame(3.0f);
    EXPECT_EQ(value, 1.0f);  // 5 yoyo loops end on the far side
    EXPECT_EQ(completions, 1);
}

// Relative, From, rotations ---------------------------------------------------------------------

TEST_F(TweenTest, RelativeMoveAddsToTheStartAndRestartKeepsTheCapturedStart) {
    Transform tr(nullptr);
    tr.setPosition({2, 1, 0});
    // With SetRelative the vector is an offset from the start captured at the first step: (3, 1,
    // 0) + (1, -1, 0) = (4, 0, 0). Without SetAutoKill(false) the tween would be gone on
    // completion and could not be restarted.
    TweenPtr t = DOMove(&tr, {1, -1, 0}, 0.5f)->SetRelative()->SetAutoKill(false);
    tr.setPosition({3, 1, 0});  // before the first step: this is the start
    FramesUntilDone(t);
    EXPECT_EQ(tr.position(), Vec3(4, 0, 0));
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());

    // Moved away on purpose. A restart that read the start again would begin at 50 and, being
    // relative, also end somewhere else.
    tr.setPosition({50, 50, 0});
    t->Restart();
    EXPECT_EQ(tr.position(), Vec3(3, 1, 0));  // back to the captured start at once
    EXPECT_EQ(FramesUntilDone(t), 30);
    EXPECT_EQ(tr.position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, AxisMovesTouchOnlyTheirAxis) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform()->setPosition({10, 0, 0});
    child->transform()->setLocalPosition({1, 2, 3});
    // Both tweens run on one transform at once, so each must keep the components the other one
    // writes. The parent sits at x = 10, so local x 5 is world x 15; its y is 0, so world y -4 is
    // also local y -4.
    DOLocalMoveX(child->transform(), 5, 0.25f);
    DOMoveY(child->transform(), -4, 0.25f);
    Frames(15);
    ExpectVec3Near(child->transform()->localPosition(), {5, -4, 3});
    ExpectVec3Near(child->transform()->position(), {15, -4, 3});
    GameObject::Destroy(parent);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    value = 2;
    // From swaps the direction: 10 becomes the start and is written at once, and the current value
    // 2 becomes the end. Half way between them is 6.
    TweenPtr t = FloatTo(10, 1)->From();
    EXPECT_EQ(value, 10.0f);
    Frames(30);
    EXPECT_NEAR(value, 6.0f, 1e-3f);
    FramesUntilDone(t);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float from, to;
        float mid;  // angle half way
        float end;
    };
    // Fast takes the short way round. From 350 to 10 it turns by +20, so the angle runs from -10
    // to 10 and passes 0 half way. FastBeyond360 keeps the full 720 degrees, with 360 at the
    // midpoint. LocalAxisAdd treats the target as an amount to add: 10 - 30 = -20, with -5 half
    // way.
    const Case cases[] = {
        {RotateMode::Fast, 350, 10, 0, 10},  // through 0, not back through 180
        {RotateMode::Fast, 0, -90, -45, -90},
        {RotateMode::Fast, -95, 0, -47.5f, 0},  // turning back upright after a pour
        {RotateMode::FastBeyond360, 0, 720, 360, 720},
        {RotateMode::LocalAxisAdd, 10, -30, -5, -20},  // a turn by -30 added to the current angle
    };
    for (const Case& c : cases) {
        Transform tr(nullptr);
        tr.setLocalEulerAngles({0, 0, c.from});
        TweenPtr t = DORotate(&tr, {0, 0, c.to}, 1, c.mode)->SetEase(Ease::Linear);
        Frames(30);
        // Without a parent the angle written is the local one; eulerAngles() reads it back
        // normalized to [0, 360).
        EXPECT_NEAR(tr.localEulerAngles().z, c.mid, 1e-2f) << c.from << " -> " << c.to;
        FramesUntilDone(t);
        // The stored angle must be the exact end in the form given, so 720 or -90 is not wrapped.
        EXPECT_EQ(tr.localEulerAngles().z, c.end) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenTest, LocalRotateAndScaleShortcuts) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Transform* c = child->transform();
    parent->transform()->setLocalEulerAngles({0, 0, 30});
    // Only the local angle is animated to 60. The parent's 30 degrees come on top, which makes the
    // world angle 90.
    DOLocalRotate(c, {0, 0, 60}, 0.5f);
    // The single number is used for all three axes of the scale.
    DOScale(c, 2.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(c->localEulerAngles().z, 60.0f);
    EXPECT_EQ(c->eulerAngles().z, 90.0f);
    EXPECT_EQ(c->localScale(), Vec3(2, 2, 2));
    GameObject::Destroy(parent);
}

TEST_F(TweenTest, DestroyingAnObjectStopsTheTweensOnItsTransform) {
    GameObject* go = GameObject::Create("bottle");
    TweenPtr move = DOMove(go->transform(), {5, 0, 0}, 1);
    // An endless tween would never finish by itself, so only the destruction of the object can
    // make it inactive.
    TweenPtr pulse = DOScale(go->transform(), 1.07f, 0.8f)->SetLoops(-1, LoopType::Yoyo);
    Frames(10);
    GameObject::Destroy(go);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(pulse->IsActive());
    Frames(10);  // would write to the freed transform (ASan) if they were still running
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, VectorAndColourTweens) {
    Vec2 v2{0, 0};
    Color c = Color::White();
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -2}, 1.0f)->SetEase(Ease::Linear);
    // White to clear takes all four channels from 1 to 0, so colour and alpha are both 0.5 after
    // half the duration.
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::Clear(), 1.0f)->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(v2.x, 2.0f, 1e-3f);
    EXPECT_NEAR(v2.y, -1.0f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(v2, Vec2(4, -2));
    EXPECT_EQ(c, Color::Clear());
}

// Controls --------------------------------------------------------------------------------------

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    TweenPtr t = FloatTo(1, 1);
    Frames(15);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    // Paused time is not counted. The tween stands at 15 of 60 frames however long the pause
    // lasts, and needs the other 45 after Play.
    Frames(100);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_NEAR(t->Elapsed(), 0.25f, 1e-4f);
    t->Play();
    EXPECT_EQ(FramesUntilDone(t), 45);
}

TEST_F(TweenTest, RewindPutsBackTheStartValuesAndPauses) {
    value = 1;
    TweenPtr t = FloatTo(3, 1);
    Frames(30);
    // Writes the captured start back at once, sets the elapsed time to 0 and pauses. Frames do
    // nothing until Play, which then needs the full 60 again.
    t->Rewind();
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(t->Elapsed(), 0.0f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    t->Play();
    EXPECT_EQ(FramesUntilDone(t), 60);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, RestartOfAKeptAbsoluteTweenDoesNotReadTheStartAgain) {
    value = 1;
    int completions = 0;
    TweenPtr t = FloatTo(2, 0.5f)->SetAutoKill(false)->OnComplete([&] { ++completions; });
    FramesUntilDone(t);
    EXPECT_TRUE(t->IsActive());
    // A foreign value written after the end. Restart must put back the captured 1 and not start
    // from 7.
    value = 7;
    t->Restart();
    EXPECT_EQ(value, 1.0f);
    FramesUntilDone(t);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 2);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    int completions = 0;
    TweenPtr t = FloatTo(9, 5)->SetDelay(1)->OnComplete([&] { ++completions; });
    // Called before any frame has run and with the 1 s delay still ahead: the jump skips both the
    // delay and the animation.
    t->Complete();
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsActive());
    t->Complete();
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheEndFirst) {
    int completions = 0, kills = 0;
    TweenPtr t = FloatTo(4, 1)->OnComplete([&] { ++completions; })->OnKill([&] { ++kills; });
    Frames(10);
    // Kill(true) first finishes the tween, value and OnComplete included, and then fires OnKill. A
    // plain Kill leaves the value where it is.
    t->Kill(true);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, EveryCallOnADeadHandleIsAHarmlessNoOp) {
    // One counter serves all the callbacks below, so a single call from the dead tween would show.
    // The one expected count comes from the OnKill of the first Kill.
    int calls = 0;
    TweenPtr t = FloatTo(1, 1)->OnKill([&] { ++calls; });
    Frames(6);
    const float held = value;
    t->Kill();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());

    // Setters on a dead tween still return the same handle, so chained calls keep working.
    EXPECT_EQ(t->SetEase(Ease::OutBounce), t);
    // SetTarget must not register a dead tween under this key; the IsTweening check at the end
    // depends on it.
    t->SetDelay(1)->SetLoops(3)->SetRelative()->SetUpdate(true)->SetAutoKill(false)->SetTarget(this)->From();
    t->OnStart([&] { ++calls; })->OnUpdate([&] { ++calls; })->OnComplete([&] { ++calls; });
    t->Play();
    t->Restart();
    t->Rewind();
    t->Complete();
    t->Kill(true);
    Frames(100);
    EXPECT_EQ(value, held);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(Tweens::IsTweening(this));
}

TEST_F(TweenTest, HandlesOutliveTheManagerClear) {
    TweenPtr t = FloatTo(1, 1);
    SequencePtr s = Tweens::Sequence();
    TweenPtr inner = FloatTo(2, 1);
    // Appending makes the tween a part of the sequence, so the manager's clear has to reach it
    // through its parent.
    s->Append(inner);
    int kills = 0;
    t->OnKill([&] { ++kills; });
    TweenManager::Instance().Clear();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(inner->IsActive());
    EXPECT_EQ(kills, 0);  // a clear is silent
    t->Restart();
    // A sequence that has been cleared takes no new items and doesn't come back to life on
    // Restart, so this callback never runs.
    s->AppendCallback([&] { ++kills; });
    s->Restart();
    inner->Kill();
    Frames(10);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(kills, 0);
}

// Targets ---------------------------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform a(nullptr), b(nullptr);
    TweenPtr moveA = DOMove(&a, {10, 0, 0}, 1);
    TweenPtr scaleA = DOScale(&a, 3.0f, 1);
    DOMove(&b, {10, 0, 0}, 1);
    // The last argument only files the tween under &a; the tween itself writes the fixture's
    // value. Kill(&a) therefore counts three: move, scale and this one.
    TweenPtr keyed = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f, &a);
    EXPECT_EQ(moveA->Target(), &a);
    Frames(30);
    const Vec3 heldA = a.position();
    EXPECT_EQ(Tweens::Kill(&a), 3);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    Frames(30);
    EXPECT_EQ(a.position(), heldA);
    EXPECT_EQ(b.position(), Vec3(10, 0, 0));
    EXPECT_FALSE(scaleA->IsActive());
    EXPECT_FALSE(keyed->IsActive());
    EXPECT_EQ(Tweens::Kill(&a), 0);
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsEachToItsEnd) {
    Transform a(nullptr);
    DOMove(&a, {1, 2, 0}, 1);
    DOScale(&a, 0.5f, 2);
    Frames(3);
    // The two tweens have different durations, and each goes straight to its own end.
    Tweens::Kill(&a, true);
    EXPECT_EQ(a.position(), Vec3(1, 2, 0));
    EXPECT_EQ(a.localScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, KillByTargetLeavesKeptSequencesWholeButReleaseTargetSilencesTheirParts) {
    Transform page(nullptr);
    // The start scale of 0 is captured at the sequence's first step, so each later restart opens
    // the page from 0 again.
    page.setLocalScale({0, 0, 0});
    int opened = 0;
    SequencePtr open = Tweens::Sequence();
    open->Append(DOScale(&page, 1.0f, 0.3f))->AppendCallback([&] { ++opened; })->SetAutoKill(false);
    Frames(30);
    EXPECT_EQ(page.localScale(), Vec3(1, 1, 1));

    // A close animation kills the page's tweens; the kept open sequence must still play whole.
    page.setLocalScale({0, 0, 0});
    // Returns 0 because the scale tween is nested and the sequence itself has no target. Killing
    // the part would leave the kept sequence with a hole at its next restart.
    EXPECT_EQ(Tweens::Kill(&page), 0);
    open->Restart();
    Frames(30);
    EXPECT_EQ(page.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(opened, 2);

    // The page goes away: nothing may write to it again, the rest of the sequence plays on.
    open->Restart();
    // Unlike Kill, this reaches into sequences and silences the part that writes to the page. The
    // sequence keeps its length, so the callback after that part still fires and opened becomes 3.
    EXPECT_EQ(Tweens::ReleaseTarget(&page), 1);
    page.setLocalScale({5, 5, 5});
    Frames(30);
    EXPECT_EQ(page.localScale(), Vec3(5, 5, 5));
    EXPECT_EQ(opened, 3);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    int kills = 0;
    FloatTo(1, 1)->SetId("pulse")->OnKill([&] { ++kills; });
    FloatTo(1, 1)->SetId(7)->OnKill([&] { ++kills; });
    FloatTo(1, 1)->OnKill([&] { ++kills; });
    // An id given as the number 7 matches the text "7"; both kinds of id are looked up in the same
    // way.
    EXPECT_EQ(Tweens::KillById("7"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    // Fires OnKill for the two tweens that are left, which brings the count to 3. The manager's
    // Clear is silent instead.
    Tweens::KillAll();
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PauseAllAndPlayAll) {
    FloatTo(1, 1);
    Frames(6);
    // The 30 frames that follow are lost to the tween: 6 frames before and 6 after the pause make
    // 12 / 60 = 0.2.
    Tweens::PauseAll();
    Frames(30);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    Tweens::PlayAll();
    Frames(6);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
}

// Bad input -------------------------------------------------------------------------------------

TEST_F(TweenTest, MissingTransformOrFunctionsGiveAnInertTweenAndAnError) {
    TweenPtr move = DOMove(nullptr, {1, 1, 1}, 1);
    // Even bad input gives a handle that is not null, so call chains don't need a check. The
    // handle is merely inactive from the start.
    ASSERT_NE(move, nullptr);
    EXPECT_FALSE(move->IsActive());
    EXPECT_TRUE(Logged("DOMove: no transform"));
    // An explicitly typed empty function is passed, so the call compiles but there is no getter to
    // read a start from.
    TweenPtr to = Tweens::To(std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(to->IsActive());
    EXPECT_TRUE(Logged("getter and a setter"));
    move->SetEase(Ease::Linear)->SetLoops(2);
    Frames(3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Frame loop safety -----------------------------------------------------------------------------

TEST_F(TweenTest, KillingOtherTweensFromCallbacksDuringTickIsSafe) {
    float b = 0, c = 0;
    TweenPtr tb;
    // Runs in the middle of a tick, as the first tween made. It kills a later tween by handle and
    // then all of them, including the one whose callback is running, so the manager's walk must
    // survive the list changing under it.
    FloatTo(1, 1)->OnUpdate([&] {
        if (value > 0.05f) {
            tb->Kill();
            Tweens::KillAll();
        }
    });
    tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f);
    Frames(10);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Whatever values the two tweens had reached must stay as they are through ten more frames.
    const float heldB = b, heldC = c;
    Frames(10);
    EXPECT_EQ(b, heldB);
    EXPECT_EQ(c, heldC);
    EXPECT_FALSE(tb->IsActive());
}

TEST_F(TweenTest, ATweenCanKillItselfFromItsOwnCallback) {
    TweenPtr t = FloatTo(1, 1);
    int updates = 0;
    // The callback holds its own tween by value and kills it while it is running. Killing releases
    // the callbacks, so the tween must not destroy this one before it returns.
    t->OnUpdate([&updates, t] {
        if (++updates == 3) t->Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, TweensMadeDuringTickTakeTheirFirstStepNextFrame) {
    float second = 0;
    TweenPtr made;
    TweenPtr first = FloatTo(1, 0.5f)->OnComplete([&] {
        // Made in the tick that completes the first tween, on frame 30. It has no elapsed time
        // after that tick; its first step comes one frame later and gives 1/60.
        made = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    });
    EXPECT_EQ(FramesUntilDone(first), 30);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Elapsed(), 0.0f);
    Frame();
    EXPECT_NEAR(second, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    int completions = 0;
    TweenPtr t = FloatTo(1, 0.5f)->OnUpdate([] { throw std::runtime_error("update broke"); })->OnComplete([&] {
        ++completions;
    });
    // The callback throws on each of the 30 steps, and neither the timing nor the completion may
    // change because of it.
    EXPECT_EQ(FramesUntilDone(t), 30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Logged("update broke"));
}

TEST_F(TweenTest, ThrowingSetterKillsThatTweenOnly) {
    int kills = 0;
    // A tween that can't write its value is killed, unlike one whose callback throws. OnKill still
    // fires, and the next tween has its step in the same tick, which leaves it 29 of its 30
    // frames.
    TweenPtr bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f)
                       ->OnKill([&] { ++kills; });
    TweenPtr good = FloatTo(1, 0.5f);
    Frame();
    EXPECT_FALSE(bad->IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(Logged("setter broke"));
    EXPECT_EQ(FramesUntilDone(good), 29);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CallbackCyclesAreBrokenOnKill) {
    std::weak_ptr<Tween> watch;
    {
        TweenPtr t = FloatTo(1, 0.1f);
        // The tween owns the callback and the callback owns the tween, so the reference count
        // would never reach 0 unless the callbacks are dropped when the tween is killed. The weak
        // pointer shows whether that happened.
        t->OnComplete([t] { (void)t; });  // the tween holds itself through its callback
        watch = t;
    }
    Frames(10);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, ActiveCountCountsTopLevelTweensOnly) {
    FloatTo(1, 1);
    SequencePtr s = Tweens::Sequence();
    // Appended tweens are counted as part of their sequence, so the total is the free tween plus
    // the sequence, 2 and not 4.
    s->Append(FloatTo(2, 1))->Append(FloatTo(3, 1));
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Frame();
    EXPECT_EQ(Tweens::ActiveCount(), 2);
}

// Sequences -------------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Transform tr(nullptr);
    float b = 0;
    std::vector<std::string> order;
    SequencePtr s = Tweens::Sequence();
    // Append goes to the end of the timeline, Join starts with the last appended tween, and Insert
    // and InsertCallback take an absolute time without moving the end. The callback for 0.1 s is
    // added last but has to fire first.
    s->Append(DOMoveX(&tr, 1, 0.5f)->SetEase(Ease::Linear))      // 0 .. 0.5
        ->AppendCallback([&] { order.push_back("c1"); })        // 0.5
        ->Append(DOMoveX(&tr, 3, 0.5f)->SetEase(Ease::Linear))  // 0.5 .. 1, from where the first ended
        ->Join(FloatTo(1, 0.25f))                               // 0.5 .. 0.75
        ->Insert(0.25f, Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)                            // to 1.5
        ->AppendCallback([&] { order.push_back("c2"); })  // 1.5
        ->InsertCallback(0.1f, [&] { order.push_back("c0"); });
    // The two moves and the interval take 0.5 s each. The joined and inserted tweens both end at
    // 0.75 s and so add nothing.
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);

    // The first move is half way at 0.5. The inserted tween only begins now, so b is still 0, and
    // the callback at 0.1 s has fired.
    Frames(15);  // 0.25 s
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_EQ(order, std::vector<std::string>{"c0"});
    Frames(14);  // just before 0.5 s
    EXPECT_EQ(order.size(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"c0", "c1"}));
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    // The second move started from 1, so half way to 3 is 2. The joined tween and the inserted one
    // both end at this moment.
    Frames(15);  // 0.75 s
    EXPECT_NEAR(tr.position().x, 2.0f, 1e-4f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Frames(15);  // 1 s
    EXPECT_EQ(tr.position().x, 3.0f);
    // 89 frames in all, one short of the 90 that make 1.5 s, so the last callback is still to
    // come.
    Frames(29);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(s->IsActive());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_FALSE(s->IsActive());
}

// The board's slide: move out, rebuild in a callback (which puts the board on the far side), move in.
struct SlideCase {
    // Becomes part of the generated test's name, so it may hold only characters that GoogleTest
    // accepts there.
    const char* name;
    // Step of each frame in seconds. Their sum must exceed the 0.6 s the sequence lasts, or it
    // would not finish.
    std::vector<float> steps;
};

class SequenceSlideTest : public TweenTest, public ::testing::WithParamInterface<SlideCase> {};

// The callbacks are due at 0.1, 0.3, 0.45 and 0.6 s, though two are inserted after the others were
// appended. With one step of 5 s all four fall into the same tick and must still fire in order of
// time, with the moves brought up to date in between.
TEST_P(SequenceSlideTest, CallbacksFireOnceInTimeOrderAndLaterTweensStartFromTheirState) {
    Transform board(nullptr);
    std::vector<std::string> order;
    int completions = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(DOMoveX(&board, -10, 0.3f))
        ->AppendCallback([&] {
            order.push_back("rebuild");
            // Runs at 0.3 s, before the second move captures its start, so that move begins at 10
            // and not at -10.
            board.setPosition({10, 0, 0});
        })
        ->Append(DOMoveX(&board, 0, 0.3f))
        ->AppendCallback([&] { order.push_back("done"); })
        ->InsertCallback(0.1f, [&] { order.push_back("a"); })
        ->InsertCallback(0.45f, [&] { order.push_back("b"); })
        ->OnComplete([&] { ++completions; });
    for (float step : GetParam().steps) Frame(step);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "rebuild", "b", "done"}));
    EXPECT_EQ(board.position().x, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->IsActive());
}

// 5 s, 0.7 s and 40 / 60 s all pass the end at 0.6 s. With two steps the first crosses "a" and
// "rebuild", the second "b" and "done".
INSTANTIATE_TEST_SUITE_P(Steps, SequenceSlideTest,
                         ::testing::Values(SlideCase{"OneBigStep", {5.0f}}, SlideCase{"TwoSteps", {0.35f, 0.35f}},
                                           SlideCase{"Frames", std::vector<float>(40, kStep)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, SequenceTweenAfterACallbackStartsFromWhatTheCallbackSet) {
    Transform board(nullptr);
    SequencePtr s = Tweens::Sequence();
    s->Append(DOMoveX(&board, -10, 0.3f))
        ->AppendCallback([&] { board.setPosition({10, 0, 0}); })
        ->Append(DOMoveX(&board, 0, 0.3f));
    Frames(27);  // 0.45 s: half way through the move in, default ease OutQuad
    // Half way through the second move OutQuad is at 0.75, so x is 10 * (1 - 0.75) = 2.5. Starting
    // from -10 would give -2.5.
    EXPECT_NEAR(board.position().x, 2.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceRestartLoopsRewindTheTweensInside) {
    int ends = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(FloatTo(1, 0.5f))->Append(FloatTo(3, 0.5f))->AppendCallback([&] { ++ends; })->SetLoops(2);
    Frames(59);
    // 59 frames are 0.9833 s, so the second tween is 0.4833 / 0.5 = 0.9667 through its way from 1
    // to 3. That gives 2.9333, or 3 - 1/15.
    EXPECT_NEAR(value, 3.0f - 1.0f / 15.0f, 1e-3f);
    EXPECT_EQ(ends, 0);
    Frame();  // 60 frames of 1/60 s make a hair over 1 s: the second pass has just begun
    EXPECT_EQ(ends, 1);
    // The new pass has put both tweens back, so the value is at the first start of 0 and not at
    // the second tween's start of 1.
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(value, 1.0f / 30.0f, 1e-3f);
    Frames(59);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, SequenceRestartLoopPutsEverythingBackBeforeItsTweensStartAgain) {
    SequencePtr s = Tweens::Sequence();
    s->AppendInterval(0.25f)->Append(FloatTo(1, 0.25f))->SetLoops(2);
    // Pass two starts at 0.5 s and its tween only at 0.75 s. The value must already be 0 during
    // that wait and not keep the 1 from the first pass.
    Frames(31);  // the second pass is in its opening wait
    EXPECT_EQ(value, 0.0f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackAndCrossesItsCallbacksAgain) {
    int marks = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(FloatTo(1, 1))->InsertCallback(0.5f, [&] { ++marks; })->SetLoops(2, LoopType::Yoyo);
    Frames(31);
    EXPECT_EQ(marks, 1);
    // 75 frames are 1.25 s, so the second loop has come back to position 0.75. The mark at 0.5 is
    // crossed again only at 1.5 s, on frame 90.
    Frames(44);  // 1.25 s: on the way back
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    EXPECT_EQ(marks, 1);
    Frames(15);
    EXPECT_EQ(marks, 2);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, SequenceLoopsCrossedInOneStepFireEachPass) {
    int marks = 0, completions = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(FloatTo(1, 1))
        ->InsertCallback(0.5f, [&] { ++marks; })
        ->SetLoops(3)
        ->OnComplete([&] { ++completions; });
    // A single step passes all three loops. The mark fires once per pass, but the completion of
    // the whole sequence comes once.
    Frame(10.0f);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, NestedSequencePlaysOnItsParentsTimeline) {
    std::vector<std::string> order;
    SequencePtr inner = Tweens::Sequence();
    inner->AppendInterval(0.2f)->AppendCallback([&] { order.push_back("inner"); })->Append(FloatTo(1, 0.2f));
    SequencePtr outer = Tweens::Sequence();
    outer->AppendCallback([&] { order.push_back("outer start"); })
        ->AppendInterval(0.5f)
        ->Append(inner)
        ->AppendCallback([&] { order.push_back("outer end"); });
    EXPECT_TRUE(inner->IsNested());
    // The interval of 0.5 s plus the inner sequence's 0.2 + 0.2. The inner callback therefore
    // falls at 0.5 + 0.2 = 0.7 s on the outer timeline, on frame 42.
    EXPECT_FLOAT_EQ(outer->Duration(), 0.9f);
    inner->Restart();  // driven by the outer one: ignored
    inner->Pause();
    Frames(41);
    EXPECT_EQ(order, std::vector<std::string>{"outer start"});
    // The Pause call above had no effect; a nested sequence is playing whenever its parent is.
    EXPECT_TRUE(inner->IsPlaying());
    Frames(1);  // 0.7 s
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner"}));
    Frames(6);  // 0.8 s
    // The inner tween runs from 0.7 to 0.9 s, so at 0.8 s it is half way.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(6);
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner", "outer end"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(outer->IsActive());
    EXPECT_FALSE(inner->IsActive());
}

TEST_F(TweenTest, YoyoSequenceAroundANestedRestartLoopSequenceEndsWhereItBegan) {
    float b = 0;
    SequencePtr inner = Tweens::Sequence();
    inner->Append(FloatTo(1, 0.25f))->SetLoops(2);
    SequencePtr outer = Tweens::Sequence();
    // The inner sequence fills 0 to 0.5 s with two passes of 0.25 s, and b runs from 0.5 to 1 s.
    // With the way back, the outer run takes 2 s, or 120 frames.
    outer->Append(inner)
        ->Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.5f)->SetEase(Ease::Linear))
        ->SetLoops(2, LoopType::Yoyo);
    Frames(45);  // 0.75 s: inner done twice, b half way
    EXPECT_EQ(value, 1.0f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    Frames(30);  // 1.25 s: on the way back
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    EXPECT_EQ(value, 1.0f);
    Frames(15);  // 1.5 s: b back at its start, the inner one entered from its end
    EXPECT_EQ(b, 0.0f);
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    Frames(8);  // 1.63 s: back through the inner's second loop
    // 98 frames are 1.6333 s, which is position 0.3667 on the way back. The inner second pass
    // began at 0.25, so the value is 0.1167 / 0.25 = 0.467.
    EXPECT_NEAR(value, 0.467f, 1e-3f);
    Frames(8);  // 1.77 s: and on into its first loop, which ends at 1
    // 106 frames put the outer position at 0.2333, inside the inner first pass: 0.2333 / 0.25 =
    // 0.933. Played backwards, the value jumps from 0 to 1 at the border of the two passes.
    EXPECT_NEAR(value, 0.933f, 1e-3f);
    Frames(40);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(outer->IsActive());
}

TEST_F(TweenTest, TweensInsideASequenceFollowItNotThemselves) {
    TweenPtr child = FloatTo(1, 1);
    SequencePtr s = Tweens::Sequence();
    s->Append(child);
    Frames(30);
    s->Pause();
    const float held = value;
    // The child has no clock of its own; only the parent's Play can move it.
    child->Play();
    Frames(30);
    EXPECT_EQ(value, held);
    EXPECT_FALSE(child->IsPlaying());
    s->Play();
    // A tween killed inside leaves the sequence running to its end.
    child->Kill();
    int completions = 0;
    s->OnComplete([&] { ++completions; });
    Frames(30);
    // The killed child writes nothing more, but its time stays on the timeline, so the sequence
    // completes after the other 30 frames.
    EXPECT_EQ(value, held);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceCompleteAndKillWithCompleteFireWhatTheyJumpOver) {
    // Both ways of ending early have to give the same result.
    for (bool viaKill : {false, true}) {
        Transform tr(nullptr);
        std::vector<int> order;
        int completions = 0;
        SequencePtr s = Tweens::Sequence();
        s->AppendCallback([&] { order.push_back(1); })
            ->Append(DOMoveX(&tr, 4, 1))
            ->AppendCallback([&] { order.push_back(2); })
            ->Append(DOMoveX(&tr, -1, 1))
            ->AppendCallback([&] { order.push_back(3); })
            ->OnComplete([&] { ++completions; });
        // Only the first callback has fired by now. Ending early must fire 2 and 3 in order and
        // play through both moves, so x ends at -1 and not at 4.
        Frames(10);
        if (viaKill)
            s->Kill(true);
        else
            s->Complete();
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(tr.position().x, -1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(s->IsActive());
    }
}

TEST_F(TweenTest, SequenceKilledByItsOwnCallbackStopsAtOnce) {
    std::vector<int> order;
    int kills = 0;
    SequencePtr s = Tweens::Sequence();
    TweenPtr inner = FloatTo(1, 1)->OnKill([&] { ++kills; });
    s->AppendCallback([&] { order.push_back(1); })
        ->AppendCallback([&] {
            order.push_back(2);
            // Finds the sequence by the target set further down and kills it in the middle of its
            // step. The third callback is due at the same time, 0 s, but must no longer fire.
            Tweens::Kill(this);
        })
        ->AppendCallback([&] { order.push_back(3); })
        ->Append(inner)
        ->SetTarget(this)
        ->OnKill([&] { ++kills; });
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // One from the sequence and one from the nested tween, which dies with its parent although it
    // never took a step.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(inner->IsActive());
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, SequenceCallbackThatThrowsIsLoggedAndTheSequenceGoesOn) {
    int after = 0;
    SequencePtr s = Tweens::Sequence();
    s->AppendCallback([] { throw std::runtime_error("callback broke"); })
        ->Append(FloatTo(1, 0.5f))
        ->AppendCallback([&] { ++after; });
    // The 30 frames cover the 0.5 s of the tween, so the callback that threw at the start has cost
    // the sequence no time.
    Frames(30);
    EXPECT_TRUE(Logged("callback broke"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndBadItems) {
    SequencePtr s = Tweens::Sequence();
    TweenPtr first = FloatTo(1, 1);
    s->Append(first);
    SequencePtr other = Tweens::Sequence();
    // A tween can belong to one sequence only. Like the other bad items below, this one is
    // reported and leaves the timeline unchanged, so the first sequence ends up with a single
    // item.
    other->Append(first);
    EXPECT_TRUE(Logged("already belongs to a sequence"));
    EXPECT_EQ(other->ItemCount(), 0);
    s->Append(s);
    EXPECT_TRUE(Logged("cannot contain itself"));
    s->Append(nullptr);
    EXPECT_TRUE(Logged("no tween given"));
    s->InsertCallback(-1.0f, [] {});
    EXPECT_TRUE(Logged("invalid position"));
    TweenPtr dead = FloatTo(1, 1);
    dead->Kill();
    s->Append(dead);
    EXPECT_TRUE(Logged("has been killed"));
    EXPECT_EQ(s->ItemCount(), 1);

    // The first step fixes the timeline; after that, Append is refused.
    Frame();
    float late = 0;
    TweenPtr lateTween = Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 0.5f);
    s->Append(lateTween);
    EXPECT_TRUE(Logged("already started"));
    // The refused tween is not taken away from the manager, so it still plays by itself for its 30
    // frames.
    EXPECT_FALSE(lateTween->IsNested());
    EXPECT_EQ(FramesUntilDone(lateTween), 30);  // it runs on its own
    EXPECT_EQ(late, 1.0f);
}

TEST_F(TweenTest, PrependAndPrependIntervalShiftTheTimeline) {
    std::vector<std::string> order;
    float b = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(FloatTo(1, 0.5f))
        ->AppendCallback([&] { order.push_back("end"); })
        ->Prepend(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.25f)->SetEase(Ease::Linear))
        ->PrependInterval(0.25f);
    // Prepend moves the existing items 0.25 s later and PrependInterval moves everything by
    // another 0.25 s. So b runs from 0.25 to 0.5 s, the value from 0.5 to 1 s, and the callback
    // ends up at 1 s.
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Frames(14);
    EXPECT_EQ(b, 0.0f);
    Frames(1);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_EQ(value, 0.0f);
    Frames(15);
    EXPECT_EQ(b, 2.0f);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(order, std::vector<std::string>{"end"});
}

TEST_F(TweenTest, KeptSequenceRewindsAndRestartsFromItsCapturedStarts) {
    Transform tr(nullptr);
    tr.setPosition({1, 0, 0});
    int completions = 0;
    SequencePtr s = Tweens::Sequence();
    s->Append(DOMoveX(&tr, 5, 0.5f))->Append(DOMoveX(&tr, 8, 0.5f))->SetAutoKill(false)->OnComplete([&] {
        ++completions;
    });
    // The delay comes ahead of the timeline: 30 frames of waiting plus 60 for the two moves make
    // the 90 below.
    s->SetDelay(0.5f);
    EXPECT_EQ(FramesUntilDone(s), 90);
    EXPECT_EQ(tr.position().x, 8.0f);
    EXPECT_TRUE(s->IsActive());

    // A position the sequence must not pick up: Rewind and Restart use the starts captured in the
    // first run, 1 and 5.
    tr.setPosition({-3, 0, 0});
    s->Rewind();
    EXPECT_EQ(tr.position().x, 1.0f);  // the first move's start: earlier parts are put back last
    EXPECT_FALSE(s->IsPlaying());
    Frames(60);
    EXPECT_EQ(tr.position().x, 1.0f);
    // False leaves out the delay, so the second run takes 60 frames and not 90.
    s->Restart(false);
    EXPECT_EQ(FramesUntilDone(s), 60);
    EXPECT_EQ(tr.position().x, 8.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DelayedCallRunsOnGameTimeOrRealTime) {
    int game = 0, real = 0;
    Time::setTimeScale(0);
    Tweens::DelayedCall(1.0f, [&] { ++game; });
    // The last argument puts the call on the real clock, so it fires on frame 60 although the time
    // scale is 0.
    SequencePtr r = Tweens::DelayedCall(1.0f, [&] { ++real; }, true);
    Frames(59);
    EXPECT_EQ(real, 0);
    Frames(1);
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(r->IsActive());
    Frames(100);
    EXPECT_EQ(game, 0);
    Time::setTimeScale(2);
    // The game-time call has seen no time pass so far. At scale 2 each frame brings 2/60 s, so its
    // whole second takes 30 frames.
    Frames(30);
    EXPECT_EQ(game, 1);
}

}  // namespace
