#pragma once
// The board: its bottles, selection and move stack, the rules of a touch, undo, the step limit,
// the dead-end and solved tests. Most state is static, shared by the whole program.
#include <deque>
#include <string>
#include <vector>

#include "board/BoardHooks.h"
#include "board/BottleMoveData.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/Tween.h"
#include "flow/core/Singleton.h"
#include "puzzle/BoardRules.h"

class BottleController;

namespace engine {
class GameObject;
}

class BottlesManager : public Singleton<BottlesManager> {
public:
    // Board state ------------------------------------------------------------------------------
    static inline std::vector<BottleController*> bottleControllers;
    static inline BottleController* sourceBottle = nullptr;
    static inline std::vector<BottleMoveData> MoveOpStack;  // newest at the back
    static inline bool ExtraEmptyBottleGetted = false;
    static inline bool Finished = false;
    static inline int firstClick = 0;
    // Touches waiting for a bottle to come to rest (TouchResult::Hold), oldest first; every touch
    // after a held one waits behind it so that the player's order is kept.
    struct HeldTouch {
        BottleController* bottle = nullptr;
        bool onTap = false;
    };
    static inline std::deque<HeldTouch> heldTouches;
    static inline std::vector<engine::GameObject*> pipes;
    static inline engine::ObjectPool* BottlePool = nullptr;
    static inline engine::ObjectPool* SpoutPool = nullptr;
    static inline engine::ObjectPool* PipePool = nullptr;
    // Filled by the game's assembly; the rules runner and tests wire the same.
    static inline BoardHooks hooks;

    // Instance state ---------------------------------------------------------------------------
    bool isTapClicked = false;
    std::vector<int> tapBottleIndex;
    float scrollDuration = 0.3f;
    engine::SequencePtr spawnSequence;
    engine::GameObject* tapWall = nullptr;

    // Rules --------------------------------------------------------------------------------------
    static void CheckHitBottle(BottleController* targetBottle);
    // A pour has landed: the held touches are taken now, in order, as far as they can be.
    static void TakeHeldTouches();
    static bool CanMove(BottleController* source, BottleController* target);
    static bool CanTap(BottleController* source, BottleController* target);
    static void Swap(const BottleMoveData& data);
    static void TapSwap(const BottleMoveData& data);
    static void Undo();
    static void NoSteps();
    static bool ContainsDuplicate(const std::vector<BottleController*>& bottles);
    static void ChallengeStepsLimit();
    static bool IsDone();
    static const WaterPuzzle::LevelData* LevelInPlay();
    // The board as the rules see it, in board order.
    static std::vector<WaterPuzzle::Rules::BottleFacts> Facts();
    // Units of each colour in the layers (index = colour): no pour, undo or race may change them.
    static std::vector<float> ColourTotals();
    static bool CanUndo() { return !MoveOpStack.empty(); }
    // No slide, no pour animation, no held touch, every bottle idle and still: a touch would be
    // taken now.
    static bool IsAtRest();
    // Some pour is still running its end steps (the waits before the dead-end test and the
    // hand-over of a finished board).
    static bool PourEndsPending();

    // Board building -----------------------------------------------------------------------------
    static void InitBottles();
    // The board of a level just begun: no extra bottle yet.
    static void StartLevel();
    // Ends every running pour at once (the board is being left or rebuilt).
    static void StopPours();
    static void ResetBottles();
    static void AddEmptyBottle();

    // Layout and pools (BoardLayout.cpp) ---------------------------------------------------
    using Template = engine::ObjectPool::Factory;
    // The tap wall and the pools a scene has not built yet (a scene that built its own keeps them:
    // building a pool twice would orphan the objects of the first).
    static void PrepareBoard(const Template& bottlePrefab, const Template& spoutPrefab, const Template& pipePrefab,
                             const Template& tapWallPrefab);
    static void InitBottlePool(const Template& bottlePrefab);
    static void InitSpoutPool(const Template& spoutPrefab);
    static void InitPipePool(const Template& pipePrefab);
    static BottleController* SpawnBottle();
    static engine::GameObject* SpawnPipe();
    static void ReclaimBottlesToPool();
    static void LayoutBottles();
    static void ChangeSkin(const std::string& bottleId);
    static void ChangeCap(const std::string& capId);
    // Rebuilds the board of the level in play (the middle step of the slide).
    void RebuildBoard();

    void Start() override;

    static void ResetStatics();

private:
    void BuildSpawnSequence();
    // One touch decided and carried out; false when it has to wait (it changed nothing).
    static bool TakeTouch(BottleController* t, bool onTap);
};
