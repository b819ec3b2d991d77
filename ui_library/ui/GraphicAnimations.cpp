/*
 * Builds the tweens for fading and greying. Each PlayTween reads the target cached at creation,
 * starts a tween toward _endAlpha and passes it through Apply with the same settings that gave its
 * duration. A missing target gives an empty tween.
 */
#include "ui_library/ui/GraphicAnimations.h"

#include <string>

#include "ui/UiTweens.h"

namespace Sendrik::UI {

platform::Tween FadeGraphicAnimation::PlayTween()
{
    platform::Graphic* graphic = targetGraphic.Get();
    if (!graphic) return {};
    return Extensions::Apply(platform::Fade(TweenSystem(), *graphic, _endAlpha, _moveSettings.Duration()), _moveSettings);
}

platform::Tween FadeImageAnimation::PlayTween()
{
    platform::Image* image = targetImage.Get();
    if (!image) return {};
    return Extensions::Apply(platform::Fade(TweenSystem(), *image, _endAlpha, _moveSettings.Duration()), _moveSettings);
}

// Leaves _materialInstance out on purpose: sharing it would make both elements grey together.
GrayscaleFadeAnimation::GrayscaleFadeAnimation(const GrayscaleFadeAnimation& other)
    : ComponentOf(other), _endAlpha(other._endAlpha), _moveSettings(other._moveSettings)
{
}

platform::Tween GrayscaleFadeAnimation::PlayTween()
{
    platform::Graphic* graphic = targetGraphic.Get();
    if (!graphic) return {};
    if (!_materialInstance) {
        // Later plays reuse the copy. A graphic without a material gets a default one.
        _materialInstance = graphic->material ? std::make_shared<platform::Material>(*graphic->material)
                                              : std::make_shared<platform::Material>();
        // Must come before the tween is made, since the tween is given the graphic and not the
        // material.
        graphic->material = _materialInstance;
    }
    return Extensions::Apply(platform::MaterialFloat(TweenSystem(), *graphic, std::string(GrayscalePropID), _endAlpha,
                                                     _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Sendrik::UI
