#include "flow/pages/SplashPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "pagekit/PageLayout.h"
#include "flow/StartSavedLevel.h"

void SplashPage::Update() {
    if (levelStarted_) return;
    duration -= engine::Time::deltaTime();
    if (duration > 0) return;
    // Set before the hand-over and not cleared here, so reactivating the object does not start the
    // level a second time.
    levelStarted_ = true;
    gameObject()->SetActive(false);
    StartSavedLevel();
}

void SplashPage::BindLayout(const engine::ui::Layout& layout) { layout.Bind("Logo", logo); }

SplashPage* SplashPage::Template(engine::GameObject* parent) {
    SplashPage* page = PageLayout::Build<SplashPage>(parent);
    page->gameObject()->SetActive(true);
    return page;
}
