#pragma once
// One day slot of the seven-day board: its reward icon and count, and one of three looks —
// claimed (greyed, ticked), waiting (envelope), available (envelope, highlighted, pressable).
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UIGrey;
}  // namespace engine

class ChallengePageContentField : public engine::Component {
public:
    static constexpr float kAvailableScale = 1.06f;
    enum class Look { Claimed, Waiting, Available };

    engine::Text* indexText = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Image* undoImage = nullptr;
    engine::Image* bottleImage = nullptr;
    engine::Image* availableImage = nullptr;
    engine::Image* redEnvelopeImage = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Image* check = nullptr;

    void Awake() override;

    void RewardGetStatus();
    void DefaultStatus();
    void NowAvailable();
    Look look() const { return look_; }
    float greyFactor() const;

private:
    void Apply(float grey, bool envelope, bool ticked, bool pressable, bool highlighted);
    engine::UIGrey* grey_ = nullptr;  // the renderer's grey-out over the whole slot
    Look look_ = Look::Waiting;
};
