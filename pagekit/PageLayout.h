#pragma once
// How the game builds a page from its layout file: the tree is made under the parent with the
// game's terms and sprites, the page class is added to the (still inactive) root and binds its
// fields, and the template activates the root once its own extra parts are in place.
// Check does the same reading and binding without making objects, for the start-up check.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBuilder.h"
#include "flow/PageLandscape.h"

namespace PageLayout {

// Terms through Loc, sprites from the content's sprite folder.
const engine::ui::LayoutContext& Context();

engine::ui::Layout Load(const std::string& layout, engine::GameObject* parent);

// The page P (with a static kLayout and a BindLayout(const Layout&)) on its built layout; the
// root is still inactive.
template <typename P>
P* Build(engine::GameObject* parent) {
    engine::ui::Layout layout = Load(P::kLayout, parent);
    auto* page = layout.root()->template AddComponent<P>();
    page->BindLayout(layout);
    // A page of its own grows by its own arrangement; a part built under a page grows with it.
    if (!PageLandscape::Attach(layout.root(), P::kLayout))
        if (PageLandscape* above = PageLandscape::Above(layout.root())) above->Adopt(layout.root());
    return page;
}

// Reads P's layout and binds a detached P to it; throws engine::ui::LayoutError as building would.
template <typename P>
void Check() {
    const engine::ui::Layout layout(engine::ui::ReadLayout(P::kLayout));
    P page;
    page.BindLayout(layout);
}

}  // namespace PageLayout
