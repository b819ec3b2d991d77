#pragma once
// A page element that fades in and out.
//   FadeElement_ORV - tweens the alpha of the canvas group on its object: shows from 0 to 1,
//                     hides from where it is to 0
//
// It needs a canvas group on its object and adds one if there is none.

#include "core/Object.h"
#include "pages/BaseElement_ORV.h"
#include "tween/Ease.h"
#include "ui/CanvasGroup.h"

namespace Orvella {

class FadeElement_ORV : public platform::ComponentOf<FadeElement_ORV, BaseElement_ORV> {
public:
    // --- Configuration ---
    platform::Ease _easy = platform::Ease::OutQuad; // of both tweens

protected:
    void OnCreated() override { TakeCanvasGroup(); }
    platform::Tween ShowAnimation() override;
    platform::Tween HideAnimation() override;

private:
    // Taken when created, or at first use when its object has never been active.
    platform::CanvasGroup* TakeCanvasGroup();
    platform::Tween FadeTo(float alpha);

    platform::Ref<platform::CanvasGroup> _canvasGroup;
};

} // namespace Orvella
