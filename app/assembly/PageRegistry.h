#pragma once
// The game's pages, one row each, in creation order (which is the drawing order: later rows
// cover earlier ones). A row names the page id, the page, its layout file under content/ui/ and
// its class; a row whose class is not built yet has no layout and makes no page, so the list of
// pages still to build is the rows marked NotBuiltYet below.
// Adding a page: a layout file, a page class (kLayout, BindLayout, Template) and one row.
#include <string>
#include <vector>

#include "flow/PageTemplate.h"
#include "pagekit/PageLayout.h"

struct PageRow {
    UIPageId id;                    // its name (UIPageIdName) is the page's name in messages
    const char* layout = nullptr;   // content/ui/<layout>.json; nothing while not built yet
    PageTemplate make;              // empty while not built yet
    void (*check)() = nullptr;      // reads the layout and binds a detached page; throws LayoutError

    bool built() const { return static_cast<bool>(make); }
    const char* name() const { return UIPageIdName(id); }

    template <typename P>
    static PageRow Of(UIPageId id) {
        return {id, P::kLayout, &P::Template, &PageLayout::Check<P>};
    }
    static PageRow NotBuiltYet(UIPageId id) { return {id, nullptr, nullptr, nullptr}; }
};

const std::vector<PageRow>& GamePageRegistry();
// The built rows' templates, in creation order, for the page manager.
PageTemplates GamePageTemplates();
// Every built row's layout exists, reads and binds; otherwise false, with a message naming the
// page and the widget. Start-up stops on it: every page's layout is required.
bool CheckGamePages(std::string& error);
