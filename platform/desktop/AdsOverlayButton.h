#pragma once
// A press target of the simulated-advert overlay: click listeners run in the order added, only
// while the button is on screen.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Quorlen::Tools {

class OverlayButton : public engine::Component {
public:
    void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick_.clear(); }
    void Click() {
        if (!isActiveAndEnabled()) return;
        auto listeners = onClick_;
        for (auto& fn : listeners) fn();
    }

private:
    std::vector<std::function<void()>> onClick_;
};

}  // namespace Quorlen::Tools
