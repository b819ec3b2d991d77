#pragma once
// The gear button of a settings corner.
//   SimpleSettingsButton - each press turns the gear and unfolds the panel, its entries growing
//                          out one after another (an open sound), or folds them back, the last
//                          entry first (a close sound)
//
// The panel is _backgroundRt; its direct children with a RectTransform are the entries. Each
// entry's size as configured is recorded when the button is created; only active entries that
// were recorded then take part, and the panel starts folded. The open and close sequences run on
// real time, whatever the time scale; a press while one runs stops it where it stands and turns
// back from there. Configure the button (and add its Button first) before it is created.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "tween/Ease.h"
#include "tween/Tween.h"
#include "ui/RectTransform.h"
#include "ui_library/buttons/BaseButton.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI::Buttons {

class SimpleSettingsButton : public platform::ComponentOf<SimpleSettingsButton, BaseButton> {
public:
    // --- Configuration ---
    std::string _openClip = "sk.settings.open";   // sound-effect ids
    std::string _closeClip = "sk.settings.close";
    platform::Ref<UIAnimation> _gearClickAnimation; // every press
    platform::Ref<UIAnimation> _gearOpenAnimation;
    platform::Ref<UIAnimation> _gearCloseAnimation;
    platform::Ref<platform::RectTransform> _backgroundRt; // the panel
    float _backgroundScaleUpDuration = 0.25f;   // seconds
    platform::Ease _backgroundScaleUpEase = platform::Ease::OutCirc;
    float _backgroundScaleDownDuration = 0.25f;
    platform::Ease _backgroundScaleDownEase = platform::Ease::OutCirc;
    float _elementScaleDownDuration = 0.1f;
    platform::Ease _elementScaleDownEase = platform::Ease::OutCirc;
    float _elementScaleUpDuration = 0.1f;
    platform::Ease _elementScaleUpEase = platform::Ease::OutCirc;
    float _cascadeScaleUpDelay = 0.1f;   // between the starts of two entries unfolding
    float _cascadeScaleDownDelay = 0.1f; // between the starts of two entries folding

    // --- State ---
    bool IsShown() const { return _isShown; }
    // The running open or close sequence (a stale handle once it has ended).
    const platform::Sequence& CascadeSequence() const { return _cascadeSequence; }

    // --- Operations ---
    // Unfold (gear open) or fold (gear close) the panel; `immediate` jumps to the end at once.
    void ShowAnimation(bool immediate);
    void HideAnimation(bool immediate);
    // Flips the state, plays the gear click, unfolds or folds, and plays the matching sound.
    void OnClick() override;

protected:
    void OnCreated() override;
    void OnBecameDisabled() override;

private:
    // Active direct children of the panel that were recorded at creation, in child order.
    std::vector<std::pair<platform::RectTransform*, glm::vec2>> ActiveEntries() const;
    // Kills a running sequence where it stands and starts an empty one on real time.
    platform::Tweens& RestartSequence();

    bool _isShown = false;
    std::vector<std::pair<platform::Ref<platform::RectTransform>, glm::vec2>> _startSizeDeltas;
    platform::Sequence _cascadeSequence;
};

} // namespace Sendrik::UI::Buttons
