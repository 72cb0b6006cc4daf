#pragma once
// The tutorial over the board: on the very first level a pulsing hand points at the first bottle
// and then the second, with an instruction text; in the first five main levels a hint explains a
// refused pour (at most twice per kind over the player's whole history); in the first normal
// challenge a text explains the taps. The guide lives on the main page, so it is active exactly
// while a level is in play; the hand is a sprite in the board's world.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "flow/core/Event.h"
#include "flow/core/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BottleController;

class GuideController : public Singleton<GuideController> {
public:
    static constexpr float kHandPlacementDelay = 0.8f;
    static constexpr float kHandMoveDelay = 0.2f;
    static constexpr int kHintsPerKind = 2;
    static constexpr int kLastHintLevel = 4;

    // Set on the scene object (by the template).
    engine::Text* guideText = nullptr;             // hint after a refused pour
    engine::Text* firstLevelGuide = nullptr;       // the first level's instruction
    engine::Text* normalChallengeGudie = nullptr;  // the tap bottles' instruction
    engine::GameObject* hand1 = nullptr;           // the pointing hand, a world sprite

    // Pulses, made when the controller is created.
    engine::TweenPtr textAnim;
    engine::TweenPtr challengetTxtAnim;
    engine::TweenPtr firstTextAnim;
    engine::TweenPtr handAnim;

    // Listener of "OnFirstGuideUpdate" while active: 0 after the first tap of the first level.
    void FirstGuideTextUpdate(int index);
    // After every tap on a target while another bottle is selected, poured or refused.
    void BottleGuideDisplay();
    void BottleTapGuideDisplay();
    void BottleTapGuideHide();
    void FirstLevelGuide();

    // Where the hand points at a bottle: under its picture, at the hand's own depth.
    engine::Vec3 HandPositionUnder(const BottleController* bottle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the guide's texts under uiParent (a page) and its hand in the world.
    static GuideController* Template(engine::GameObject* uiParent);

private:
    EventConnection firstGuideSubscription_;
    void PlaceHandUnderFirstBottle();
    void MoveHandToSecondBottle();
    static void Restart(const engine::TweenPtr& anim);
    static void Pause(const engine::TweenPtr& anim);
    static void Show(engine::GameObject* object, bool shown);

    engine::SequencePtr pendingPlacement_;
    bool handPlaced_ = false;  // the 0.8 s placement ran since the guide became active
};
