#pragma once
// The ladder of normal challenges (page id NormalChallenge): one row per challenge, unlocked by
// the main level number; a row's button leads to the challenge's preview page.
#include <vector>

#include "pagekit/PageMotion.h"
#include "flow/UIBasePage.h"

namespace engine {
class Button;
class GameObject;
namespace ui {
class Layout;
}
}  // namespace engine
class NormalChallengeContentField;

class NormalChallengePage : public UIBasePage {
public:
    static constexpr const char* kLayout = "NormalChallengePage";
    // The ladder is a grid that scrolls up and down: cards three to a row (five on a page laid
    // out wide), this far apart.
    static constexpr int kColumns = 3, kWideColumns = 5;
    static constexpr float kColumnPitch = 200, kRowPitch = 314, kGridMargin = 5;

    engine::Button* closeBtn = nullptr;
    NormalChallengeContentField* (*normalContentFieldPrefab)(engine::GameObject*) = nullptr;
    engine::GameObject* contentFieldFather = nullptr;
    int normalContentFieldsAmount = 9;
    std::vector<NormalChallengeContentField*> normalContentFields;

    void Awake() override;
    void OnOpen() override;
    void OnDestroy() override;

    void Close();
    void OnContentButtonClick(int index);
    void InitItems();
    void UpdateItems();
    // Places the cards and sizes the grid for the page's present shape.
    void LayGrid();
    void OnClick();

    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void RemoveRowListeners();
    bool isNormalChallengePageInit = false;  // the rows are built on the first opening
    PageMotion motion_;
};
