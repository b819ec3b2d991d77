#pragma once
// The one interface every UI animation offers, so elements, triggers and buttons can drive any mix.
//   UIAnimation      - Play, TogglePause, Stop, Complete; the rect transform of its own object
//   UITweenAnimation - implements them on the last tween its PlayTween started
//
// Requires a RectTransform on the same object, added before the animation: it is taken when the
// animation is created. Without one, animations that move it do nothing.

#include "core/Component.h"
#include "core/Object.h"
#include "tween/Tween.h"
#include "ui/RectTransform.h"

namespace Sendrik::UI {

class UIAnimation : public platform::Component {
public:
    virtual void Play() = 0;
    virtual void TogglePause() = 0;
    virtual void Stop() = 0;
    virtual void Complete() = 0;

protected:
    UIAnimation() = default;
    UIAnimation(const UIAnimation&) = default;

    void OnCreated() override;
    // The engine's tween system.
    platform::Tweens& TweenSystem() const; // its world's

    platform::Ref<platform::RectTransform> _targetRectTransform;
};

class UITweenAnimation : public UIAnimation {
public:
    // Starts a new tween; one started earlier is not stopped (callers stop first where it matters).
    void Play() override;
    // Pauses the last tween if it plays, resumes it if it is paused.
    void TogglePause() override;
    // The last tween, if alive and playing, ends where it is.
    void Stop() override;
    // The last tween, if alive and playing, jumps to its end state and ends.
    void Complete() override;

protected:
    UITweenAnimation() = default;
    UITweenAnimation(const UITweenAnimation&) = default;

    // Builds and starts the tween; an empty handle when there is nothing to animate.
    virtual platform::Tween PlayTween() = 0;

    platform::Tween tween; // the last one started
};

} // namespace Sendrik::UI
