#pragma once
// What a page layout reports when it cannot be read, built or bound: the message always names
// the page and, where there is one, the widget, so a broken layout is found without a debugger.
#include <stdexcept>
#include <string>

namespace engine::ui {

class LayoutError : public std::runtime_error {
public:
    LayoutError(const std::string& page, const std::string& widget, const std::string& problem)
        : std::runtime_error(Compose(page, widget, problem)), page_(page), widget_(widget) {}

    const std::string& page() const { return page_; }
    const std::string& widget() const { return widget_; }  // empty for a problem of the whole file

private:
    static std::string Compose(const std::string& page, const std::string& widget, const std::string& problem) {
        std::string m = "layout \"" + page + "\"";
        if (!widget.empty()) m += ", widget \"" + widget + "\"";
        return m + ": " + problem;
    }
    std::string page_, widget_;
};

}  // namespace engine::ui
