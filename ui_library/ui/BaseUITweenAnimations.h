#pragma once
// Tween animations that drive a second component of their object, taken when created (after the
// rect transform; add that component before the animation). Without it, Play does nothing.
//   BaseUIGraphicTweenAnimation - the graphic (an image or a text label)
//   BaseUIImageTweenAnimation   - the image
//   BaseUITextTweenAnimation    - the text label

#include "core/Object.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI {

class BaseUIGraphicTweenAnimation : public UITweenAnimation {
protected:
    BaseUIGraphicTweenAnimation() = default;
    BaseUIGraphicTweenAnimation(const BaseUIGraphicTweenAnimation&) = default;
    void OnCreated() override;

    platform::Ref<platform::Graphic> targetGraphic;
};

class BaseUIImageTweenAnimation : public UITweenAnimation {
protected:
    BaseUIImageTweenAnimation() = default;
    BaseUIImageTweenAnimation(const BaseUIImageTweenAnimation&) = default;
    void OnCreated() override;

    platform::Ref<platform::Image> targetImage;
};

class BaseUITextTweenAnimation : public UITweenAnimation {
protected:
    BaseUITextTweenAnimation() = default;
    BaseUITextTweenAnimation(const BaseUITextTweenAnimation&) = default;
    void OnCreated() override;

    platform::Ref<platform::Text> targetText;
};

} // namespace Sendrik::UI
