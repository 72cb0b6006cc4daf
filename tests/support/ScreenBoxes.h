#pragma once
// Where UI widgets lie on screen, and the window shapes and languages the layout tests go over:
// phones upright, a tablet, and short, wide windows, in English and Chinese.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "flow/UIPageId.h"

namespace testsupport {

struct ScreenBox {
    float x0, y0, x1, y1;
    // More than rounding: boxes that share an edge do not overlap.
    bool Overlaps(const ScreenBox& o) const {
        constexpr float e = 0.5f;
        return x0 + e < o.x1 && o.x0 + e < x1 && y0 + e < o.y1 && o.y0 + e < y1;
    }
    bool Inside(const ScreenBox& o) const { return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f; }
    float Area() const { return (x1 - x0) * (y1 - y0); }
    // The same box grown about its centre.
    ScreenBox Grown(float k) const {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2 * k, hh = (y1 - y0) / 2 * k;
        return {cx - hw, cy - hh, cx + hw, cy + hh};
    }
};

inline ScreenBox BoxOf(engine::Transform* t) {
    const auto c = engine::AsRect(t)->GetWorldCorners();
    ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// t is root or lies under it.
inline bool Within(engine::Transform* t, engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

struct WindowCase {
    int w, h;
    const char* language;  // "English" or "Chinese"
};

inline std::vector<WindowCase> PlayerWindows() {
    std::vector<WindowCase> cases;
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 2520}, {1200, 1600}, {1280, 720}, {1920, 1080}, {2560, 1080}})
        for (const char* language : {"English", "Chinese"}) cases.push_back({w, h, language});
    return cases;
}

// The pages that open over the board, every one of which the layout tests go over.
inline std::vector<UIPageId> OverBoardPages() {
    return {UIPageId::Settle, UIPageId::Rate, UIPageId::Info, UIPageId::Shop, UIPageId::Wallet,
            UIPageId::RedEnvelope, UIPageId::Record, UIPageId::Rule, UIPageId::ExtraBottle,
            UIPageId::Challenge, UIPageId::ChallengeLevelSettle, UIPageId::ChallengeLevelFailed,
            UIPageId::ChallengeLevelExit, UIPageId::NormalChallenge, UIPageId::FirstNormalChallenge,
            UIPageId::NormalChallengeLevelSettle};
}

inline std::string WindowCaseName(const WindowCase& c) { return std::to_string(c.w) + "x" + std::to_string(c.h) + c.language; }

}  // namespace testsupport
