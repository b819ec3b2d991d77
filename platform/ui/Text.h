#pragma once
// A text label drawn in the element's rectangle.
//   TextAlignment - where the text sits in the rectangle
//   Text          - the string, its size and alignment (its colour is the graphic's)

#include <array>
#include <string>

#include "core/EnumNames.h"

#include "ui/Graphic.h"

namespace platform {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

constexpr auto DescribeEnum(TextAlignment)
{
    using A = TextAlignment;
    return std::to_array<EnumName<A>>({{A::UpperLeft, "UpperLeft"},
                                       {A::UpperCenter, "UpperCenter"},
                                       {A::UpperRight, "UpperRight"},
                                       {A::MiddleLeft, "MiddleLeft"},
                                       {A::MiddleCenter, "MiddleCenter"},
                                       {A::MiddleRight, "MiddleRight"},
                                       {A::LowerLeft, "LowerLeft"},
                                       {A::LowerCenter, "LowerCenter"},
                                       {A::LowerRight, "LowerRight"}});
}

class Text : public ComponentOf<Text, Graphic> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Text>& fields);

    // --- Configuration ---
    std::string text;     // UTF-8
    float fontSize = 24;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

} // namespace platform
