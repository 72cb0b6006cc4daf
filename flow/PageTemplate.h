#pragma once
// A page template builds one page's object tree as the last child of the parent it is given and
// returns the page component. The game's assembly hands the page manager one per page id, in the
// order the pages are created (which is their drawing order: later pages cover earlier ones).
#include <functional>
#include <vector>

#include "flow/UIPageId.h"

namespace engine {
class GameObject;
}
class UIBasePage;

using PageTemplate = std::function<UIBasePage*(engine::GameObject* parent)>;

struct PageEntry {
    UIPageId id;
    PageTemplate make;
};
using PageTemplates = std::vector<PageEntry>;
