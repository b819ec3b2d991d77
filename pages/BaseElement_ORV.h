#pragma once
// The base of a page's animated parts.
//   BaseElement_ORV - owns the element's one running tween: applies the show delay and the
//                     time-scale choice, and records when a show or hide has finished
//
// Subclasses only build the tweens (ShowAnimation, HideAnimation), and may read what they need
// from their object in TakeFromObject: once, when created, or at the first show or hide when the
// object has never been active (after the running tween is killed, before the new one is built).
// The status changes only when a tween completes: a tween killed by the opposite call, or by
// destruction, changes nothing, so an element interrupted during its hide keeps the status it had.

#include "core/Component.h"
#include "pages/ElementStatus_ORV.h"
#include "tween/Tween.h"

namespace Orvella {

class BaseElement_ORV : public platform::Component {
public:
    // --- Configuration (properties) ---
    float ShowDelay() const { return _showDelay; }
    void SetShowDelay(float seconds) { _showDelay = seconds; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // --- State ---
    // Shown from creation; set when a show or hide tween completes.
    ElementStatus_ORV Status() const { return _status; }
    void SetStatus(ElementStatus_ORV status) { _status = status; }

    // --- Operations ---
    // Kills the running tween, then starts the show tween after the show delay.
    void Show();
    // Kills the running tween, then starts the hide tween at once.
    void Hide();
    // Kills the running tween where it stands (paused ones too), completing nothing.
    void KillTween();

protected:
    BaseElement_ORV() = default;
    BaseElement_ORV(const BaseElement_ORV&) = default;

    // The new tween, lasting Duration(); none in the base class.
    virtual platform::Tween ShowAnimation() { return {}; }
    virtual platform::Tween HideAnimation() { return {}; }
    // Reads what the subclass needs from its object; runs once (EnsureTaken).
    virtual void TakeFromObject() {}

    void OnCreated() override { EnsureTaken(); }
    void OnDestroyed() override { KillTween(); }

    // The engine's tween system, for the subclasses' builders.
    platform::Tweens& Tweens() const; // its world's

    float _showDelay = 0.0f;    // seconds before the show tween starts
    float _duration = 0.5f;     // seconds, of both tweens
    bool _unscaledTime = false; // tweens ignore the game's time scale

private:
    // TakeFromObject the first time only.
    void EnsureTaken();
    // Delays, times and stores `tween`; its completion sets `completedStatus`.
    void Play(platform::Tween tween, float delay, ElementStatus_ORV completedStatus);

    ElementStatus_ORV _status = ElementStatus_ORV::Shown;
    platform::Tween _animationTween;
    bool _taken = false; // TakeFromObject has run
};

} // namespace Orvella
