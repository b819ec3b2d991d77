#pragma once
// A sprite drawn in the element's rectangle.
//   ImageType, FillMethod, FillOrigin - how much of the sprite shows
//   Image                             - the sprite, its type and its fill
//
// A filled image shows fillAmount of the sprite: a strip growing from the origin edge
// (Horizontal: Left or Right; Vertical: Bottom or Top), or a sector sweeping from the origin
// side (Radial360: any side). Hit tests use the whole rectangle whatever the fill.

#include <string>

#include "ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public ComponentOf<Image, Graphic> {
public:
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
