#pragma once
// An input blocker over everything: while it is open no touch reaches the pages below it or the
// board. The advert bridge opens it while an interstitial is on screen.
#include "flow/UIBasePage.h"
#include "flow/core/Event.h"

namespace engine {
class GameObject;
class Image;
namespace ui {
class Layout;
}
}  // namespace engine

class MaskPage : public UIBasePage {
public:
    engine::Image* mask = nullptr;  // covers the whole screen

    void OnOpen() override {}
    // Opens over an interstitial advert and closes with it ("OnInterstitialUpdate").
    void Awake() override;

    static constexpr const char* kLayout = "MaskPage";
    void BindLayout(const engine::ui::Layout& layout);
    static UIBasePage* Template(engine::GameObject* parent);

private:
    void OnInterstitial(bool shown);
    EventConnection interstitial_;
};
