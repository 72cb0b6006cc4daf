#include "flow/UIController.h"

#include <exception>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "flow/core/StaticReset.h"
#include "flow/PageLandscape.h"

const char* UIPageIdName(UIPageId id) {
    static const char* const names[kUIPageIdCount] = {
#define WATERSORT_PAGE_NAME(name) #name,
        WATERSORT_UI_PAGES(WATERSORT_PAGE_NAME)
#undef WATERSORT_PAGE_NAME
    };
    int i = static_cast<int>(id);
    return (i >= 0 && i < kUIPageIdCount) ? names[i] : "?";
}

void UIController::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    s_uiCanvas = gameObject()->GetComponent<engine::Canvas>();

    // Each page is created as the last child, so the creation order is the drawing order. A
    // page's own creation hook runs here (it wires its buttons and subscribes to events), so
    // every page exists and listens before any is shown.
    std::vector<UIBasePage*> created;
    std::set<UIPageId> seen;
    for (const PageEntry& entry : templates) {
        const UIPageId id = entry.id;
        if (!seen.insert(id).second) {
            engine::Log::Error(std::string("UIController Awake: page ") + UIPageIdName(id) + " has two templates");
            continue;
        }
        UIBasePage* page = nullptr;
        try {
            page = entry.make ? entry.make(gameObject()) : nullptr;
        } catch (const std::exception& e) {
            // The assembly checks every layout before start-up; a template that throws here was
            // handed in without that check (a test's own table).
            engine::Log::Error(std::string("UIController Awake: page ") + UIPageIdName(id) + ": " + e.what());
        }
        if (!page) {
            engine::Log::Error(std::string("UIController Awake: the template of page ") + UIPageIdName(id) +
                               " made no page");
            continue;
        }
        if (page->transform()->parent() != transform()) page->transform()->SetParent(transform(), false);
        page->transform()->SetAsLastSibling();
        s_pages[id] = page;
        created.push_back(page);
        if (auto* wide = page->gameObject()->GetComponent<PageLandscape>()) wide->Capture();
    }

    // All start closed; none has OnOpen or OnClose called here.
    for (UIBasePage* page : created) page->gameObject()->SetActive(false);
}

void UIController::OnDestroy() {
    // The canvas is shared static state: only the controller whose object carries it may clear it,
    // so destroying another instance leaves it in place.
    if (s_uiCanvas && s_uiCanvas->gameObject() == gameObject()) s_uiCanvas = nullptr;
    Singleton<UIController>::OnDestroy();
}

// A page already entered under this id is replaced in the map, not destroyed.
void UIController::RegisterPage(UIPageId id, UIBasePage* page) { s_pages[id] = page; }

void UIController::ForgetPage(const UIBasePage* page) {
    // Matches by address and never dereferences the page, since this runs from its destructor;
    // every id that maps to it goes.
    std::erase_if(s_pages, [page](const auto& entry) { return entry.second == page; });
}

UIBasePage* UIController::GetPage(UIPageId id) {
    // Uses find because operator[] would insert a null page for an unknown id.
    auto it = s_pages.find(id);
    return it == s_pages.end() ? nullptr : it->second;
}

UIBasePage* UIController::Open(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page) return nullptr;
    page->gameObject()->SetActive(true);
    // The window's shape first, so the opening animations start from the right places.
    if (auto* wide = page->gameObject()->GetComponent<PageLandscape>()) wide->Apply();
    page->OnOpen();
    return page;
}

void UIController::Close(UIPageId id) {
    UIBasePage* page = GetPage(id);
    if (!page) return;
    // Deactivated before the hook, so OnClose sees the page as closed. GameController::FinishLevel
    // relies on the closed main page to ignore a second call.
    page->gameObject()->SetActive(false);
    page->OnClose();
}

bool UIController::IsOpened(UIPageId id) {
    UIBasePage* page = GetPage(id);
    // The object's active flag is the only record of being open, so code that toggles the object
    // directly changes this answer without running the hooks.
    return page && page->gameObject()->activeSelf();
}

const engine::Sprite* UIController::GetUISprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::Sprites::Get(name);
}

// The fallback of 1 lets callers multiply or divide by the factor before Awake or after the canvas
// is gone.
float UIController::GetUIScaleFactor() { return s_uiCanvas ? s_uiCanvas->scaleFactor() : 1.0f; }

namespace {
const StaticReset kStaticReset{"UIController", &UIController::ResetStatics};
}  // namespace
