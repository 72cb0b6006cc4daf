#pragma once
// Page templates: a template builds one page's object tree as the last child of the parent it is
// given and returns the page component. Each page file holds its own template (layout numbers
// live next to the page's behaviour); the table in PageTemplates.cpp maps every page id that has
// a page class to its template.
#include <functional>
#include <map>

#include "flow/UIPageId.h"

namespace engine {
class GameObject;
}
class UIBasePage;

using PageTemplate = std::function<UIBasePage*(engine::GameObject* parent)>;
using PageTemplates = std::map<UIPageId, PageTemplate>;

// The game's pages. A page class that lands later adds one line to the table.
const PageTemplates& GamePageTemplates();
