#include "flow/pages/SplashPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/pages/PageWidgets.h"
#include "flow/StartSavedLevel.h"

void SplashPage::Update() {
    if (levelStarted_) return;
    duration -= engine::Time::deltaTime();
    if (duration > 0) return;
    levelStarted_ = true;
    gameObject()->SetActive(false);
    StartSavedLevel();
}

SplashPage* SplashPage::Template(engine::GameObject* parent) {
    engine::GameObject* root = PageWidgets::FullScreen("SplashPage", parent);
    auto* page = root->AddComponent<SplashPage>();
    page->logo = PageWidgets::Picture("Logo", root, "splash.png", {0.45f, 0.76f, 1.0f, 1});
    page->logo->rectTransform()->StretchToParent();
    return page;
}
