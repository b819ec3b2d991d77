#pragma once
// A page element that slides into place and out again.
//   RectMoveElement_ORV - tweens its object's local position x and y (the UI layout's extra
//                         offset for slides, ui/RectTransform.h) in canvas units: shows from
//                         its resting place plus the show offset to the resting place, hides
//                         from where it is to the resting place plus the hide offset
//
// The resting place is the local position x and y when the element is created. Both tweens put
// the local z at 0 and do not snap to whole units. It needs a rect transform on its object and
// adds one if there is none.

#include <glm/vec2.hpp>

#include "core/Object.h"
#include "pages/BaseElement_ORV.h"
#include "tween/Ease.h"
#include "ui/RectTransform.h"

namespace Orvella {

class RectMoveElement_ORV : public platform::ComponentOf<RectMoveElement_ORV, BaseElement_ORV> {
public:
    // --- Configuration ---
    glm::vec2 _showOffset{0.0f}; // canvas units from the resting place where the show starts
    glm::vec2 _hideOffset{0.0f}; // canvas units from the resting place where the hide ends
    platform::Ease _showEasy = platform::Ease::OutQuad;
    platform::Ease _hideEasy = platform::Ease::OutQuad;

    glm::vec2 DefaultPosition() const { return _defaultPosition; }

protected:
    platform::Tween ShowAnimation() override;
    platform::Tween HideAnimation() override;
    // The rect transform and the resting place.
    void TakeFromObject() override;

private:
    platform::Ref<platform::RectTransform> _rectTransform;
    glm::vec2 _defaultPosition{0.0f};
};

} // namespace Orvella
