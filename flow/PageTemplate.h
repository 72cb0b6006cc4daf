#pragma once
// A page template builds one page's object tree as the last child of the parent it is given and
// returns the page component. The game's assembly hands the page manager one per page id.
#include <functional>
#include <map>

#include "flow/UIPageId.h"

namespace engine {
class GameObject;
}
class UIBasePage;

using PageTemplate = std::function<UIBasePage*(engine::GameObject* parent)>;
using PageTemplates = std::map<UIPageId, PageTemplate>;
