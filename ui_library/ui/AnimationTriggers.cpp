/*
 * Turns a button press or a toggle click into a restart of UI animations. The derived triggers
 * cache their control at creation and end up in OnTrigger, which first builds one list of
 * animations and then restarts them in that order.
 */
#include "ui_library/ui/AnimationTriggers.h"

#include <fmt/format.h>

#include "core/World.h"
#include "log/Log.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI {

void BaseAnimationTrigger::OnTrigger()
{
    platform::SceneObject& self = Owner();
    std::vector<UIAnimation*> animations = self.GetComponents<UIAnimation>();
    for (const platform::Ref<platform::SceneObject>& entry : _otherObjectsToTrigger) {
        platform::SceneObject* other = entry.Get();
        if (!other) {
            GetWorld().GetLog().Warning(fmt::format(
                "BaseAnimationTrigger on sceneObject '{}' -> _otherObjectsToTrigger list contains null reference. Skipping.",
                self.Name()));
            continue;
        }
        // The own animations are already in the list, so taking this entry too would restart them
        // twice.
        if (other == &self) {
            GetWorld().GetLog().Warning(fmt::format("BaseAnimationTrigger on sceneObject '{}' -> _otherObjectsToTrigger "
                                                    "list contains reference to self. Skipping.",
                                                    self.Name()));
            continue;
        }
        // Other repeats are not filtered: an object listed twice has its animations restarted
        // twice.
        for (UIAnimation* animation : other->GetComponents<UIAnimation>()) animations.push_back(animation);
    }
    // Restarting begins only once the list is complete. With two own animations and the entries
    // null, self and an object with one animation, three restart and two warnings are logged.
    for (UIAnimation* animation : animations) {
        animation->Stop();
        animation->Play();
    }
}

void ButtonAnimationTrigger::OnCreated()
{
    _button = Owner().GetComponent<platform::Button>();
}

void ButtonAnimationTrigger::OnBecameEnabled()
{
    if (platform::Button* button = _button.Get()) button->onClick.Add(this, &ButtonAnimationTrigger::OnClick);
}

void ButtonAnimationTrigger::OnBecameDisabled()
{
    if (platform::Button* button = _button.Get()) button->onClick.Remove(this, &ButtonAnimationTrigger::OnClick);
}

void ToggleAnimationTrigger::OnCreated()
{
    _toggle = Owner().GetComponent<platform::Toggle>();
}

void ToggleAnimationTrigger::OnPointerClick(const platform::PointerEventData&)
{
    const platform::Toggle* toggle = _toggle.Get();
    // The click comes from the pointer event, not through the Toggle, so the Toggle's state has to
    // be tested here.
    if (toggle && toggle->Enabled() && toggle->interactable) OnTrigger();
}

} // namespace Sendrik::UI
