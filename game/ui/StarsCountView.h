#pragma once
// The zoo's stars on the gameplay screen.
//   StarsCountView - "stars/target" as text with a bar filled to stars / target, and the zoo
//                    level as a number that pulses when it changes
//
// It listens to the injected ZooInfo from its creation (OnStarsCountChanged refreshes the stars,
// OnLevelUp the level) until it is destroyed, and shows both once on its first frame, the pulse
// included; between events nothing is polled. The bar tweens from wherever it is to its new fill
// in 0.1 s (the tweening library's default ease): a change during a tween kills that tween where
// it stands and starts the next from there. A target of 0 (no thresholds) gives an empty bar,
// more stars than the target a full one. The level pulse goes from scale 1 to 1.2 in 0.1 s and
// back (2 loops, yoyo); a level-up during a pulse restarts it from 1. Without a ZooInfo the view
// is reported once and shows nothing.

#include "core/Component.h"
#include "core/Object.h"
#include "game/zoo/ZooInfo.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace Game {

class StarsCountView : public platform::ComponentOf<StarsCountView> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<StarsCountView>& fields);

    // --- Configuration ---
    platform::Ref<platform::Image> _fillProgress;    // the bar: stars against the next level's target
    platform::Ref<platform::Text> _starsCountDisplay; // "stars/target"
    platform::Ref<platform::Text> _levelDisplay;      // the zoo level

    static constexpr float kFillDuration = 0.1f;   // seconds
    static constexpr float kPulseScale = 1.2f;     // on every axis
    static constexpr float kPulseDuration = 0.1f;  // seconds, each way

    // --- Injection ---
    void Construct(ZooInfo* mapInfo);

    // --- Operations ---
    void UpdateStarsDisplay();
    void UpdateLevelDisplay();

    // The bar's end fill for `stars` against `target`: 0 for a target of 0, else clamped to 0..1.
    static float FillFor(int stars, int target);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<ZooInfo> _mapInfo;
    platform::Tween _fillTweener;       // the running fill tween, or none
    platform::Tween _levelScaleTweener; // the running level pulse, or none
};

} // namespace Game
