#pragma once
// The page manager, on the UI canvas object: it creates every page once from its template, in the
// templates' order, which is also the drawing order (later pages cover earlier ones), hides them
// all, and then shows and hides them by id. There is no stack: any number of pages may be open.
#include <map>
#include <string>

#include "flow/PageTemplate.h"
#include "flow/core/Singleton.h"
#include "flow/UIBasePage.h"
#include "flow/UIPageId.h"

namespace engine {
class Canvas;
class Sprite;
}  // namespace engine

class UIController : public Singleton<UIController> {
public:
    // The templates come from the game's assembly; tests hand in their own.
    UIController() = default;
    explicit UIController(PageTemplates pageTemplates) : templates(std::move(pageTemplates)) {}

    // One template per page in creation order, as set on the scene object. Ids without one get no
    // page.
    PageTemplates templates;

    // Shows the page and calls its OnOpen (again, when it is already open); yields the page, or
    // nothing for an id without a page.
    static UIBasePage* Open(UIPageId id);
    // Hides the page and calls its OnClose (again, when it is already closed).
    static void Close(UIPageId id);
    // The page exists and its object is active.
    static bool IsOpened(UIPageId id);
    static UIBasePage* GetPage(UIPageId id);
    template <typename T>
    static T* GetPage(UIPageId id) {
        return dynamic_cast<T*>(GetPage(id));
    }

    // The canvas of the controller's object.
    static engine::Canvas* uiCanvas() { return s_uiCanvas; }
    // A sprite of the content's sprite folder by name; nothing for an empty or absent name.
    static const engine::Sprite* GetUISprite(const std::string& name);
    // Window pixels per canvas unit (1 before the canvas exists).
    static float GetUIScaleFactor();

    // Enters a page made outside the controller (the board's rules tests use it). The
    // controller's own pages are entered at its creation, in the templates' order.
    static void RegisterPage(UIPageId id, UIBasePage* page);
    // Drops a page that is being destroyed, so that no id points at a dead object.
    static void ForgetPage(const UIBasePage* page);
    static const std::map<UIPageId, UIBasePage*>& pages() { return s_pages; }
    static void ResetStatics() {
        s_pages.clear();
        s_uiCanvas = nullptr;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::map<UIPageId, UIBasePage*> s_pages;
    static inline engine::Canvas* s_uiCanvas = nullptr;
};
