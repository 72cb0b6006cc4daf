#pragma once
// What a page layout reports when it cannot be read, built or bound: the message always names
// the page and, where there is one, the widget, so a broken layout is found without a debugger.
// It is spelt as the JSON binding spells the layout reader's problems, so every layout message
// reads alike.
#include <stdexcept>
#include <string>

#include "engine/core/JsonProblem.h"

namespace engine::ui {

// layout "Wallet", widget "Panel/Title": ...
inline JsonWording LayoutWording(const std::string& page) {
    return {"layout \"" + page + "\"", JsonSpelling::Widget, "field", true};
}

class LayoutError : public std::runtime_error {
public:
    // widget: empty for a problem of the whole file.
    LayoutError(const std::string& page, const std::string& widget, const std::string& problem)
        : std::runtime_error(Compose(page, widget, problem)) {}
    // A message already spelt.
    explicit LayoutError(const std::string& message) : std::runtime_error(message) {}

private:
    static std::string Compose(const std::string& page, const std::string& widget, const std::string& problem) {
        JsonBindError e;
        if (!widget.empty()) e.path.push_back({widget, 0});
        e.found = problem;
        return Spell(e, LayoutWording(page));
    }
};

}  // namespace engine::ui
