#pragma once
// One past withdrawal on the records page: amount, time as the server wrote it, and its state.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace engine::ui {
class Layout;
}

class RecordContentField : public engine::Component {
public:
    static constexpr const char* kLayout = "RecordContentField";

    engine::Text* cashText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* stateText = nullptr;

    // A status the game does not know leaves the state text as it was.
    void UpdateItem(double cash, const std::string& time, int status);

    void BindLayout(const engine::ui::Layout& layout);
    // A row built from its layout under parent, hidden.
    static RecordContentField* Template(engine::GameObject* parent);
};
