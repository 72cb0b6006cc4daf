#pragma once
// The game's pages: every page id that has a page class, mapped to its template.
#include <vector>

#include "flow/PageTemplate.h"

const PageTemplates& GamePageTemplates();

// Page ids whose page class has not been built yet; they get no page. The list shrinks as pages
// land; once it is empty every id must have a template.
const std::vector<UIPageId>& PagesNotBuiltYet();
