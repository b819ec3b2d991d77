#pragma once
// The timing record every UI animation carries, and the helpers that edit and apply it.
//   TweenSettings - duration, ease (named or curve), loops, update phase, time-scale independence
//   Extensions    - Apply(tween, settings), and setters that return the record so calls chain
//
// Apply sets the ease, loops and update phase; the duration is passed by whoever makes the tween.

#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Sendrik::UI {

class TweenSettings {
public:
    // --- Configuration (constructor defaults) ---
    float _duration = 1.0f; // seconds
    bool _useCurve = false; // ease by _animationCurve instead of _ease
    platform::Ease _ease = platform::Ease::OutQuad;
    platform::AnimationCurve _animationCurve;
    int _loops = 0; // 0 plays once, -1 for ever
    platform::LoopType _loopType = platform::LoopType::Yoyo;
    platform::UpdateType _updateType = platform::UpdateType::Normal;
    bool _isIndependantUpdate = true; // ignores the game's time scale

    // --- Properties ---
    float Duration() const { return _duration; }
    bool UseCurve() const { return _useCurve; }
    platform::Ease Ease() const { return _ease; }
    const platform::AnimationCurve& AnimationCurve() const { return _animationCurve; }
    int Loops() const { return _loops; }
    platform::LoopType LoopType() const { return _loopType; }
    platform::UpdateType UpdateType() const { return _updateType; }
    bool IsIndependentUpdate() const { return _isIndependantUpdate; }

    // True for a positive loop count only: -1 (for ever) does not count.
    bool HasLoops() const { return _loops > 0; }

    // The default of UI animations: 0.5 s, ease-out-quad, plays once (yoyo when looped), normal
    // phase, independent of the time scale.
    static TweenSettings GetUISettings();
};

namespace Extensions {

// Ease (the curve when UseCurve, else the named ease), loops with their type, then the update
// phase and independence together. Returns the tween.
platform::Tween Apply(platform::Tween tween, const TweenSettings& settings);

TweenSettings& SetDuration(TweenSettings& settings, float duration);
TweenSettings& SetUseCurve(TweenSettings& settings, bool useCurve);
// A named ease; switches the curve off.
TweenSettings& SetEase(TweenSettings& settings, platform::Ease ease);
// A curve ease; switches the curve on.
TweenSettings& SetEase(TweenSettings& settings, const platform::AnimationCurve& animationCurve);
TweenSettings& SetLoops(TweenSettings& settings, int loops, platform::LoopType loopType);
TweenSettings& SetIsIndependentUpdate(TweenSettings& settings, bool isIndependentUpdate);

} // namespace Extensions

} // namespace Sendrik::UI
