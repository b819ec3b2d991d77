#pragma once
// Tween animations of how an element looks, each from the value it has when the tween starts.
//   FadeGraphicAnimation   - the graphic's colour alpha to _endAlpha (0..1)
//   FadeImageAnimation     - the image's colour alpha to _endAlpha (0..1)
//   GrayscaleFadeAnimation - the "_GrayscaleAmount" of the graphic's material to _endAlpha
//                            (0 full colour .. 1 grey), on a copy of the material of its own

#include <memory>
#include <string_view>

#include "core/Component.h"
#include "ui/Material.h"
#include "ui_library/ui/BaseUITweenAnimations.h"
#include "ui_library/ui/TweenSettings.h"

namespace Sendrik::UI {

class FadeGraphicAnimation : public platform::ComponentOf<FadeGraphicAnimation, BaseUIGraphicTweenAnimation> {
public:
    // --- Configuration ---
    float _endAlpha = 0.0f;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

class FadeImageAnimation : public platform::ComponentOf<FadeImageAnimation, BaseUIImageTweenAnimation> {
public:
    // --- Configuration ---
    float _endAlpha = 0.0f;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

// The first Play gives the graphic a copy of its material, so this element greys alone even when
// others shared that material. The graphic's material must read "_GrayscaleAmount".
class GrayscaleFadeAnimation : public platform::ComponentOf<GrayscaleFadeAnimation, BaseUIGraphicTweenAnimation> {
public:
    static constexpr std::string_view GrayscalePropID = "_GrayscaleAmount";

    GrayscaleFadeAnimation() = default;
    // A copy makes a material copy of its own when it first plays.
    GrayscaleFadeAnimation(const GrayscaleFadeAnimation& other);

    // --- Configuration ---
    float _endAlpha = 0.0f; // the grayscale amount to reach
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;

private:
    std::shared_ptr<platform::Material> _materialInstance; // made once, on the first Play
};

} // namespace Sendrik::UI
