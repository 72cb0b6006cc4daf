#pragma once
// One bottle on the board. The model (layers, booked totals, state) is in BottleController.cpp;
// the view (colours, heights, markers, cap, movements) in BottleView.cpp and the pour animation
// in PourAnimation.cpp.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "puzzle/BoardRules.h"
#include "board/BottleState.h"
#include "puzzle/WaterLayer.h"
#include "puzzle/PlayTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SpoutController;

class BottleController : public engine::Component {
public:
    static constexpr float MaxAmount = 4.0f;
    // Pour animations in progress on the whole board.
    static inline int ActiveBottleCount = 0;

    // Model ---------------------------------------------------------------------------------
    std::vector<WaterPuzzle::WaterLayer> Layers;  // bottom first
    float DestTotalAmount = 0;
    float opAmount = 0;
    BottleState State = BottleState::Idle;
    int pourInBottleCount = 0;
    WaterPuzzle::BottleType bottleType = WaterPuzzle::BottleType::Normal;
    bool isVibration = false;
    engine::Vec3 originPos{};

    // What the rules see of this bottle.
    WaterPuzzle::Rules::BottleFacts Facts() const;
    bool IsEmpty() const { return Layers.empty(); }
    bool IsFull() const;
    bool IsDone() const;
    WaterPuzzle::WaterLayer TopLayer() const;
    WaterPuzzle::WaterLayer BottomLayer() const;

    void PourTo(BottleController* target, int colorIndex, float amount, bool isUndo);
    void TapTo(BottleController* target, int colorIndex, float amount, bool isUndo);
    void ResetLayers(int bottleIndex);

    // Template fields -----------------------------------------------------------------------
    engine::Vec3 selectMoveOffset{0, 0.25f, 0};
    float moveDuration = 0.5f;
    float tapDurition = 0.09f;
    engine::Transform* topLeftPivot = nullptr;
    engine::Transform* topRightPivot = nullptr;
    engine::Transform* bottomLeftPivot = nullptr;
    engine::Transform* bottomRightPivot = nullptr;
    engine::Transform* tapPivot = nullptr;
    engine::GameObject* tapMarker = nullptr;
    engine::GameObject* lockMarker = nullptr;
    engine::GameObject* _cap = nullptr;
    engine::Transform* _capOpenPos = nullptr;
    engine::Transform* _capClosePos = nullptr;
    std::vector<engine::GameObject*> questionMarks;
    engine::GameObject* wave = nullptr;
    engine::Transform* bubble = nullptr;      // the bubbles inside the water
    engine::Transform* bubbleMask = nullptr;  // keeps them under the surface

    // View state ----------------------------------------------------------------------------
    engine::Transform* curTopPivot = nullptr;
    engine::Transform* curBottomPivot = nullptr;
    float realCapacity = 4.0f;
    float topSpacePercent = 0.2f;
    float waterLevel = -10.0f;
    float bubbleTimer = 0;
    // What the water material receives: four colours and four heights above the origin.
    std::array<engine::Color, 4> layerColors{};
    std::array<float, 4> layerHeights{};
    // The palette index each slot is drawn in, or -1 where it shows the hidden colour (or the
    // bottle is empty): what the colour-blind aid's symbols follow.
    std::array<int, 4> layerColorIndex{-1, -1, -1, -1};
    engine::Color waveColor{};
    int tapFrame = 0;
    std::string skinName, capName;
    engine::TweenPtr extraBottleAnim;
    engine::SequencePtr pourSequence;

    // View operations (BottleView.cpp) -------------------------------------------------
    // The database's colour of a colour index (white when there is none).
    static engine::Color PaletteColor(int colorIndex);
    void Init();
    void UpdateMatColor();
    void TapUpdateMatColor() { UpdateMatColor(); }
    void UpdateBottleCapacity();
    void UpdateColorHeight();
    void UpdateQuestionMark();
    void HideQuestionMark();
    void ChangeSkin(const std::string& bottleId);
    void ChangeCap(const std::string& capId);
    void OnSelect();
    void OnDeselect();
    void vibration();
    void VibrationEndEvent();
    void TapAnim();
    void ShowCapClosed();
    void HideCapOpen();
    void ShowWave(bool show);
    // The closing of the cap of a bottle a pour has just completed; noted is where the sparkle plays.
    void CloseCap(engine::Vec3 noted);

    // Pour animation (PourAnimation.cpp) ------------------------------------------------
    void MoveBottleToTarget(BottleController* target, float amount);
    void TapBottleToTarget(BottleController* target, float amount);
    // Ends this bottle's pour at once, as if its time had run out: the booked water arrives, the
    // stream goes, the bottle is home and upright, and the end steps (dead-end test, finished
    // board) are dropped. For a board that is rebuilt or left while water flows.
    void StopPour();
    // A pour of this bottle is running or its end steps are still pending.
    bool PourPending() const { return pourRunning_ || (pourSequence && pourSequence->IsActive()); }

    void Start() override;
    void Update() override;

private:
    // One running flow of water out of this bottle.
    struct Flow {
        BottleController* target = nullptr;
        float amount = 0;
        float pourDuration = 0;
        float pourAngle = 0;
        bool viaTap = false;
        bool active = false;
        int colorIndex = 0;
        float left = 0;  // booked units not moved yet: a flow carries exactly what was booked
    };
    Flow flow_;
    SpoutController* spout_ = nullptr;  // the stream of the running pour
    bool pourRunning_ = false;          // counted in ActiveBottleCount
    void StartPour(BottleController* target, float amount, bool viaTap, float pourAngle);
    void AppendFlowAndReturn(const engine::SequencePtr& seq, BottleController* target, SpoutController* spout,
                             float pourDuration);
    // Undo: the water of a pour leaves this bottle's top layer at once.
    void TakeBackFromTop(int colorIndex);
    void StepFlow(float dt);
    // Moves m units of the running flow from the giving layer into the receiver.
    void MoveWater(float m);
    void FinishFlow();
    // Drops the giving layer a flow has drained (what is left is drift).
    void RemoveDrainedLayer();
    void EndOfPour(BottleController* target);
    friend class BottlesManager;
};
