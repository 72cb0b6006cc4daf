#pragma once
// After a won normal challenge (page id NormalChallengeLevelSettle): the challenge's coins the
// first time it is won (500 per rung, at most 2000), nothing on later wins; the win paid and saved
// them, the page shows them land. Closing returns to the main level the player left.
#include "pagekit/PageMotion.h"
#include "engine/tween/Tween.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace ui {
class Layout;
}
}  // namespace engine

class NormalChallengeSettlePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "NormalChallengeSettlePage";

    engine::Button* closeBtn = nullptr;
    engine::GameObject* rewardGobj = nullptr;
    engine::Text* coinCountText = nullptr;
    engine::Text* coinContentText = nullptr;
    engine::Image* coin = nullptr;  // enabled: this visit pays the reward
    engine::GameObject* noRewardText = nullptr;
    int _reward = 0;

    // The coins of challenge index: 500 x (index + 1), at most 2000.
    static int RewardFor(int index);

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void CoinCountCalculate();
    void ItemsPosSet();
    void Close();
    void NextNormalLevel();
    void OnFlyOver();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    // The coin lands: the count shown reaches the record's.
    void PayReward();
    void ShowCoins(int count);
    PageMotion motion_;
    engine::SequencePtr closeDelay_, flyDelay_;
};
