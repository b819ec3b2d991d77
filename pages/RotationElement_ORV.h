#pragma once
// A page element that spins into place and out again about its z axis.
//   RotationElement_ORV - tweens its object's local rotation in degrees: shows from the resting
//                         angle plus the show offset to the resting angle, hides from where it
//                         is to the resting angle plus the hide offset
//
// The resting angle is the local z rotation when the element is created. Both tweens set the x
// and y rotation to 0. In the default mode (beyond 360 degrees) an offset of 720 turns twice.

#include "pages/BaseElement_ORV.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Orvella {

class RotationElement_ORV : public platform::ComponentOf<RotationElement_ORV, BaseElement_ORV> {
public:
    // --- Configuration ---
    float _showRotateZOffset = 0.0f; // degrees from the resting angle where the show starts
    float _hideRotateZOffset = 0.0f; // degrees from the resting angle where the hide ends
    platform::Ease _showEasy = platform::Ease::OutQuad;
    platform::Ease _hideEase = platform::Ease::OutQuad;
    platform::RotateMode _rotateMode = platform::RotateMode::Beyond360;

    float StartZRotation() const { return _startZRotation; }

protected:
    platform::Tween ShowAnimation() override;
    platform::Tween HideAnimation() override;
    // The resting angle.
    void TakeFromObject() override;

private:
    float _startZRotation = 0.0f; // degrees
};

} // namespace Orvella
