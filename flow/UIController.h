#pragma once
// The page manager: every page is created once, hidden, and shown or hidden by id.
#include <map>

#include "flow/Singleton.h"
#include "flow/UIBasePage.h"
#include "flow/UIPageId.h"

class UIController : public Singleton<UIController> {
public:
    // Shows the page and calls its OnOpen; nothing for an id without a page.
    static UIBasePage* Open(UIPageId id);
    // Hides the page and calls its OnClose.
    static void Close(UIPageId id);
    static bool IsOpened(UIPageId id);
    static UIBasePage* GetPage(UIPageId id);

    // Pages are registered once, in creation order (which is also their drawing order).
    static void RegisterPage(UIPageId id, UIBasePage* page);
    static const std::map<UIPageId, UIBasePage*>& pages() { return s_pages; }
    static void ResetStatics() { s_pages.clear(); }

private:
    static inline std::map<UIPageId, UIBasePage*> s_pages;
};
