#pragma once
// A page element that pops up in scale and shrinks away.
//   ScaleElement_ORV - tweens its object's local scale: shows from the show start scale to
//                      (1, 1, 1), hides from where it is to the hide end scale
//
// With the default show start scale of (1, 1, 1) a show changes nothing visible but still takes
// its delay and duration before the element reads Shown.

#include <glm/vec3.hpp>

#include "pages/BaseElement_ORV.h"
#include "tween/Ease.h"

namespace Orvella {

class ScaleElement_ORV : public platform::ComponentOf<ScaleElement_ORV, BaseElement_ORV> {
public:
    // --- Configuration ---
    platform::Ease _showEase = platform::Ease::OutQuad;
    platform::Ease _hideEase = platform::Ease::OutQuad;
    glm::vec3 _showStartScale{1.0f}; // where the show starts
    glm::vec3 _hideEndScale{0.0f};   // where the hide ends

protected:
    platform::Tween ShowAnimation() override;
    platform::Tween HideAnimation() override;
};

} // namespace Orvella
