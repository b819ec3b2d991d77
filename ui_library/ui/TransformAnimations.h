#pragma once
// Tween animations of the element's object transform, each from the value it has when the tween
// starts.
//   RotateAnimation      - rotation to the Euler angles (0, 0, _endRotation) degrees, by _rotateMode
//   ScaleAnimation       - local scale to (_endScale x, _endScale y, 0)
//   ScaleUpDownAnimation - a punch: uniform scale to 1 + _additionalSize, then back to 1, as one
//                          sequence (Stop and Complete act on the whole of it)

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "tween/Tween.h"
#include "ui_library/ui/TweenSettings.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI {

class RotateAnimation : public platform::ComponentOf<RotateAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    float _endRotation = 180.0f; // degrees about the screen axis
    platform::RotateMode _rotateMode = platform::RotateMode::Shortest;
    TweenSettings _tweenSettigns; // the record's own defaults (1 s), not the UI ones

protected:
    platform::Tween PlayTween() override;
};

class ScaleAnimation : public platform::ComponentOf<ScaleAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    glm::vec2 _endScale{1.0f}; // z goes to 0 (harmless for UI: RectTransform.h)
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

class ScaleUpDownAnimation : public platform::ComponentOf<ScaleUpDownAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    float _additionalSize = 0.1f; // added to scale 1 at the top of the punch
    TweenSettings _scaleUpSettings = TweenSettings::GetUISettings();
    TweenSettings _scaleDownSettings = TweenSettings::GetUISettings();

protected:
    // The sequence plays in the normal phase, independent of the time scale.
    platform::Tween PlayTween() override;
};

} // namespace Sendrik::UI
