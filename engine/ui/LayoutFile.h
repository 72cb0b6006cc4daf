#pragma once
// A page layout as read from content/ui/<Page>.json: the widget tree with every recipe folded in
// and every field checked, but no objects made yet. Building it (LayoutBuilder) and checking it
// at start-up (a dry Layout) both start here, so they see the same tree.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::ui {

struct LayoutNode {
    std::string name;
    std::string path;       // names from the root's children down, joined by '/'; empty for the root
    nlohmann::json def;    // the widget's own fields, recipes folded in, without "children"
    std::vector<LayoutNode> children;

    bool Has(const char* part) const { return def.contains(part); }
    // The descendant at a path relative to this node ("Fill Area/Fill"), or nothing.
    const LayoutNode* Descendant(const std::string& relativePath) const;
};

struct LayoutFile {
    std::string page;
    LayoutNode root;
};

// The file of a page: <content>/ui/<page>.json; the shared recipes: <content>/ui/recipes.json.
std::string LayoutPath(const std::string& page);
std::string RecipesPath();

// Reads, expands and checks a page's layout; throws LayoutError naming the page and widget.
LayoutFile ReadLayout(const std::string& page);
// The same from texts (recipesText may be empty: no recipes).
LayoutFile ParseLayout(const std::string& page, const std::string& layoutText, const std::string& recipesText);

}  // namespace engine::ui
