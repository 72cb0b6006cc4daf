#pragma once
// The game's pages: every page id that has a page class, mapped to its template.
#include "flow/PageTemplate.h"

const PageTemplates& GamePageTemplates();
