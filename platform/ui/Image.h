#pragma once
// A sprite drawn in the element's rectangle.
//   ImageType, FillMethod, FillOrigin - how much of the sprite shows
//   Image                             - the sprite, its type and its fill
//
// A filled image shows fillAmount of the sprite: a strip growing from the origin edge
// (Horizontal: Left or Right; Vertical: Bottom or Top), or a sector sweeping from the origin
// side (Radial360: any side). Hit tests use the whole rectangle whatever the fill.

#include <array>
#include <string>

#include "core/EnumNames.h"

#include "ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

constexpr auto DescribeEnum(ImageType)
{
    return std::to_array<EnumName<ImageType>>({{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}});
}
constexpr auto DescribeEnum(FillMethod)
{
    return std::to_array<EnumName<FillMethod>>(
        {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}});
}
constexpr auto DescribeEnum(FillOrigin)
{
    return std::to_array<EnumName<FillOrigin>>(
        {{FillOrigin::Bottom, "Bottom"}, {FillOrigin::Right, "Right"}, {FillOrigin::Top, "Top"}, {FillOrigin::Left, "Left"}});
}

class Image : public ComponentOf<Image, Graphic> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Image>& fields);

    // --- Configuration ---
    std::string sprite; // the sprite's name; empty draws a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true; // Radial360 only

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1

private:
    float _fillAmount = 1.0f;
};

} // namespace platform
