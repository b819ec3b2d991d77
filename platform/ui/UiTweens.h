#pragma once
// Tween shortcuts for UI components, on top of the value tweens of Tween.h.
//   Fade          - a graphic's colour alpha (images and text labels too), or a canvas group's alpha
//   FillAmount    - an image's fill amount
//   AnchorPos...  - a rect transform's anchored position, both axes or one
//   SizeDelta     - a rect transform's size delta
//   MaterialFloat - a float property of a graphic's material
//
// Each tween targets the component it moves, so it ends silently when that component (or its
// object) is destroyed. Like every tween, each reads its start value when it starts (Tween.h,
// rule 1). Positions and sizes are never snapped to whole units.

#include <glm/vec2.hpp>
#include <string>

#include "tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween Fade(Tweens& tweens, Graphic& graphic, float endAlpha, float duration);
Tween Fade(Tweens& tweens, CanvasGroup& group, float endAlpha, float duration);
// The fill is clamped to 0..1 by the image.
Tween FillAmount(Tweens& tweens, Image& image, float end, float duration);

Tween AnchorPos(Tweens& tweens, RectTransform& rect, const glm::vec2& end, float duration);
// One axis moves; the other keeps whatever it is at each step.
Tween AnchorPosX(Tweens& tweens, RectTransform& rect, float end, float duration);
Tween AnchorPosY(Tweens& tweens, RectTransform& rect, float end, float duration);
Tween SizeDelta(Tweens& tweens, RectTransform& rect, const glm::vec2& end, float duration);

// Moves `property` of the material the graphic holds now (a property never set starts from 0).
// A graphic without a material gets an empty handle.
Tween MaterialFloat(Tweens& tweens, Graphic& graphic, std::string property, float end, float duration);

} // namespace platform
