// The page layout reader on arbitrary bytes: the first half (up to a NUL byte) is the page, the
// rest the recipes file. It refuses with a reason naming the page or yields a tree within the limits,
// never crashes, overflows the stack or runs out of memory.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/LayoutFile.h"

namespace {

int Depth(const engine::ui::LayoutNode& node) {
    int deepest = 0;
    for (const auto& child : node.children) deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string layout = bytes.substr(0, split);
    const std::string recipes = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    const engine::Loaded<engine::ui::LayoutFile> file = engine::ui::ParseLayout("Fuzz", layout, recipes);
    if (file) {
        if (Depth(file->root) > 32) __builtin_trap();  // the nesting limit held
    } else if (file.error.find("layout \"Fuzz\"") != 0) {
        __builtin_trap();  // names the page
    }
    return 0;
}
