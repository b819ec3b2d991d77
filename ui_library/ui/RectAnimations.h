#pragma once
// Tween animations of the rect transform's anchored position and size, each from the value it
// has when the tween starts. Units are the parent's (RectTransform.h).
//   AnchorPosAnimation  - anchored position to _endPos
//   AnchorPosXAnimation - anchored position x to _endPos (y left alone)
//   AnchorPosYAnimation - anchored position y to _endPos (x left alone)
//   SizeDeltaAnimation  - size delta to _endSizeDelta

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "ui_library/ui/TweenSettings.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI {

class AnchorPosAnimation : public platform::ComponentOf<AnchorPosAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    glm::vec2 _endPos{0.0f};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

class AnchorPosXAnimation : public platform::ComponentOf<AnchorPosXAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    float _endPos = 0.0f;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

class AnchorPosYAnimation : public platform::ComponentOf<AnchorPosYAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    float _endPos = 0.0f;
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

class SizeDeltaAnimation : public platform::ComponentOf<SizeDeltaAnimation, UITweenAnimation> {
public:
    // --- Configuration ---
    glm::vec2 _endSizeDelta{1.0f};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();

protected:
    platform::Tween PlayTween() override;
};

} // namespace Sendrik::UI
