#pragma once
// A page's layout, built (under a parent, by BuildLayout) or dry (only read, for the start-up
// check). A page takes its widgets from it by name with Bind, which checks that the widget
// exists, is the only one of that name and has the part the field wants; a dry layout makes the
// same checks and leaves the fields empty, so start-up refuses exactly what building would.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LayoutFile.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace engine::ui {

// The layout part a field type needs: nullptr means any widget will do.
template <typename T>
struct LayoutPart;
template <> struct LayoutPart<GameObject> { static constexpr const char* part = nullptr; static constexpr const char* what = "object"; };
template <> struct LayoutPart<Transform> { static constexpr const char* part = nullptr; static constexpr const char* what = "object"; };
template <> struct LayoutPart<RectTransform> { static constexpr const char* part = nullptr; static constexpr const char* what = "object"; };
template <> struct LayoutPart<Image> { static constexpr const char* part = "image"; static constexpr const char* what = "Image"; };
template <> struct LayoutPart<Text> { static constexpr const char* part = "text"; static constexpr const char* what = "Text"; };
template <> struct LayoutPart<Graphic> { static constexpr const char* part = "image|text"; static constexpr const char* what = "Image or Text"; };
template <> struct LayoutPart<Button> { static constexpr const char* part = "button"; static constexpr const char* what = "Button"; };
template <> struct LayoutPart<Slider> { static constexpr const char* part = "slider"; static constexpr const char* what = "Slider"; };
template <> struct LayoutPart<Toggle> { static constexpr const char* part = "toggle"; static constexpr const char* what = "Toggle"; };
template <> struct LayoutPart<ScrollRect> { static constexpr const char* part = "scroll"; static constexpr const char* what = "ScrollRect"; };
template <> struct LayoutPart<CanvasGroup> { static constexpr const char* part = "canvasGroup"; static constexpr const char* what = "CanvasGroup"; };

class Layout {
public:
    struct Widget {
        const LayoutNode* node = nullptr;
        GameObject* object = nullptr;  // nothing in a dry layout
    };

    // A dry layout: the tree as read, no objects.
    explicit Layout(LayoutFile file);
    // A built one: objects[i] was made for the i-th node in depth-first order (the root first).
    Layout(std::shared_ptr<const LayoutFile> file, std::vector<GameObject*> objects);

    const std::string& page() const { return file_->page; }
    bool dry() const { return root_ == nullptr; }
    // The page's root object (nothing when dry).
    GameObject* root() const { return root_; }

    // The widget called name, as the part T. A name is a widget's name or the end of its path
    // ("AccelerateButton/Text" for "Panel/AccelerateButton/Text") and must match one widget only. Throws LayoutError naming page and widget when there is no
    // such widget, more than one, or it lacks the part.
    template <typename T>
    void Bind(const std::string& name, T*& field) const {
        const Widget& w = Find(name, LayoutPart<T>::part, LayoutPart<T>::what);
        field = w.object ? Part<T>(w.object) : nullptr;
    }
    // The root widget as the part T (a page drawn by its root, such as a full-screen cover).
    template <typename T>
    void BindRoot(T*& field) const {
        const Widget& w = Check(widgets_.front(), LayoutPart<T>::part, LayoutPart<T>::what);
        field = w.object ? Part<T>(w.object) : nullptr;
    }
    template <typename T>
    T* Get(const std::string& name) const {
        T* out = nullptr;
        Bind(name, out);
        return out;
    }

    const std::vector<Widget>& widgets() const { return widgets_; }

private:
    const Widget& Find(const std::string& name, const char* part, const char* what) const;
    const Widget& Check(const Widget& widget, const char* part, const char* what) const;
    template <typename T>
    static T* Part(GameObject* object);

    std::shared_ptr<const LayoutFile> file_;
    GameObject* root_ = nullptr;
    std::vector<Widget> widgets_;
};

template <> GameObject* Layout::Part<GameObject>(GameObject* object);
template <> Transform* Layout::Part<Transform>(GameObject* object);
template <> RectTransform* Layout::Part<RectTransform>(GameObject* object);
template <> Image* Layout::Part<Image>(GameObject* object);
template <> Text* Layout::Part<Text>(GameObject* object);
template <> Graphic* Layout::Part<Graphic>(GameObject* object);
template <> Button* Layout::Part<Button>(GameObject* object);
template <> Slider* Layout::Part<Slider>(GameObject* object);
template <> Toggle* Layout::Part<Toggle>(GameObject* object);
template <> ScrollRect* Layout::Part<ScrollRect>(GameObject* object);
template <> CanvasGroup* Layout::Part<CanvasGroup>(GameObject* object);

}  // namespace engine::ui
