/*
 * Toggles a settings panel: a press scales the background and resizes its entries one after
 * another, plays the gear's animations and a sound. Showing and hiding share one sequence,
 * _cascadeSequence, which is killed and rebuilt for each run. The entries' full sizes are recorded
 * once at creation, and both directions take their entries from that record.
 */
#include "ui_library/buttons/SimpleSettingsButton.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "framework/sfx/SFXManager.h"
#include "ui/UiTweens.h"
#include "ui_library/extensions/TransformExtensions.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Sendrik::UI::Buttons {

using Sendrik::Extensions::GetChildren;
using Sendrik::Extensions::KillIfActiveAndPlaying;

void SimpleSettingsButton::OnCreated()
{
    BaseButton::OnCreated();
    _startSizeDeltas.clear();
    if (const platform::RectTransform* panel = _backgroundRt.Get()) {
        for (platform::RectTransform* entry : GetChildren<platform::RectTransform>(panel->Owner(), true)) {
            _startSizeDeltas.emplace_back(entry, entry->sizeDelta);
        }
    }
    // Must follow the recording above: hiding drives the sizes to zero, and these would then be
    // taken as the full sizes.
    HideAnimation(true);
    _isShown = false;
}

void SimpleSettingsButton::OnBecameDisabled()
{
    BaseButton::OnBecameDisabled();
    KillIfActiveAndPlaying(_cascadeSequence, false);
}

void SimpleSettingsButton::OnClick()
{
    // Flipped first, since the animation and the sound below are both chosen by the new state.
    _isShown = !_isShown;
    if (UIAnimation* click = _gearClickAnimation.Get()) click->Play();
    if (_isShown) ShowAnimation(false);
    else HideAnimation(false);
    Tovrin::SFXManager::Instance()->Play(_isShown ? _openClip : _closeClip, true);
}

void SimpleSettingsButton::ShowAnimation(bool immediate)
{
    platform::Tweens& tweens = RestartSequence();
    if (UIAnimation* close = _gearCloseAnimation.Get()) close->Stop();
    if (UIAnimation* open = _gearOpenAnimation.Get()) open->Play();
    if (platform::RectTransform* panel = _backgroundRt.Get()) {
        _cascadeSequence.Insert(0.0f, tweens.Scale(panel->Owner(), glm::vec3(1.0f), _backgroundScaleUpDuration)
                                          .SetEase(_backgroundScaleUpEase));
    }
    float at = 0.0f;
    for (const auto& [entry, size] : ActiveEntries()) {
        // Aims at the recorded size, not the current one, so a show that interrupts a hide still
        // ends at full size. With a delay of 0.1, three entries start at 0, 0.1 and 0.2.
        _cascadeSequence.Insert(at, platform::SizeDelta(tweens, *entry, size, _elementScaleUpDuration).SetEase(_elementScaleUpEase));
        at += _cascadeScaleUpDelay;
    }
    if (!immediate) return;
    KillIfActiveAndPlaying(_cascadeSequence, true);
    if (UIAnimation* open = _gearOpenAnimation.Get()) open->Complete();
}

void SimpleSettingsButton::HideAnimation(bool immediate)
{
    platform::Tweens& tweens = RestartSequence();
    if (UIAnimation* open = _gearOpenAnimation.Get()) open->Stop();
    if (UIAnimation* close = _gearCloseAnimation.Get()) close->Play();
    const auto entries = ActiveEntries();
    float at = 0.0f;
    // Runs backwards, so the entry that opened last closes first: of three, the third starts at 0
    // and the first after two delays.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        _cascadeSequence.Insert(at, platform::SizeDelta(tweens, *it->first, glm::vec2(0.0f), _elementScaleDownDuration)
                                        .SetEase(_elementScaleDownEase));
        at += _cascadeScaleDownDelay;
    }
    if (platform::RectTransform* panel = _backgroundRt.Get()) {
        _cascadeSequence.Insert(0.0f, tweens.Scale(panel->Owner(), glm::vec3(0.0f), _backgroundScaleDownDuration)
                                          .SetEase(_backgroundScaleDownEase));
    }
    if (!immediate) return;
    KillIfActiveAndPlaying(_cascadeSequence, true);
    // The gear keeps the angle it has.
    if (UIAnimation* close = _gearCloseAnimation.Get()) close->Stop();
}

// Pairs each active child of the panel with its recorded size, in the panel's current child order,
// which sets the order of the cascade. Inactive children take no slot, so they leave no gap in the
// timing. Without a panel the list is empty.
std::vector<std::pair<platform::RectTransform*, glm::vec2>> SimpleSettingsButton::ActiveEntries() const
{
    std::vector<std::pair<platform::RectTransform*, glm::vec2>> entries;
    const platform::RectTransform* panel = _backgroundRt.Get();
    if (!panel) return entries;
    for (const platform::SceneObject* child : panel->Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        // An entry added after creation has no recorded size: it is left alone.
        for (const auto& [recorded, size] : _startSizeDeltas) {
            platform::RectTransform* entry = recorded.Get();
            // The reference is tested first because a recorded entry may no longer exist.
            if (entry && &entry->Owner() == child) entries.emplace_back(entry, size);
        }
    }
    return entries;
}

platform::Tweens& SimpleSettingsButton::RestartSequence()
{
    // The previous run ends before a new one is built; otherwise two sequences would drive the
    // same scale and sizes.
    KillIfActiveAndPlaying(_cascadeSequence, false);
    platform::Tweens& tweens = GetWorld().GetTweens();
    _cascadeSequence = tweens.NewSequence();
    _cascadeSequence.SetUpdate(true);
    return tweens;
}

} // namespace Sendrik::UI::Buttons
