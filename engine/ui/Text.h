#pragma once
// A UI text in the configured TrueType font (CJK-capable). The layout (line breaks, alignment,
// best fit) is done by the renderer with the real font metrics, through TextLayout.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;            // UTF-8
    float fontSize = 32;         // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    // Shrinks the size (down to minSize) until the text fits its rectangle.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    // An outline drawn around the glyphs (width in canvas units, 0 = none).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.6f};
};

}  // namespace engine
