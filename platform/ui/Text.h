#pragma once
// A text label drawn in the element's rectangle.
//   TextAlignment - where the text sits in the rectangle
//   Text          - the string, its size and alignment (its colour is the graphic's)

#include <string>

#include "ui/Graphic.h"

namespace platform {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public ComponentOf<Text, Graphic> {
public:
    // --- Configuration ---
    std::string text;     // UTF-8
    float fontSize = 24;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

} // namespace platform
