/*
 * Keeps a Toggle and a group's mute in step. A click changes only the group; its OnMute event then
 * leads through OnMuteChanged to UpdateToggle, which sets the Toggle. Enabling joins that event,
 * and disabling leaves it through the remembered manager and group.
 */
#include "ui_library/toggles/SoundToggle.h"

#include "framework/audio/AudioContainerExtensions.h"

namespace Sendrik::UI::Toggles {

void GroupMuteToggle::UpdateToggle()
{
    platform::Toggle* toggle = _toggle.Get();
    Tovrin::IAudioGroup* group = TargetGroup();
    if (toggle && group) toggle->SetIsOn(!group->Settings().Mute());
}

void GroupMuteToggle::OnMuteChanged(bool)
{
    UpdateToggle();
}

void GroupMuteToggle::OnFirstFrame()
{
    UpdateToggle();
}

void GroupMuteToggle::OnBecameEnabled()
{
    // Catches up with mute changes made while this was disabled and not listening.
    UpdateToggle();
    Tovrin::IAudioGroup* group = TargetGroup();
    if (!group) return;
    group->Settings().OnMute().Add(this, &GroupMuteToggle::OnMuteChanged);
    // The group is kept as a plain pointer, so this Ref to its manager is what OnBecameDisabled
    // tests before touching it.
    _listenedManager = Tovrin::AudioGroupManager::Peek();
    _listenedGroup = group;
}

void GroupMuteToggle::OnBecameDisabled()
{
    // The group we joined, through a manager that is still there: this also runs as the world goes.
    if (_listenedManager && _listenedGroup) {
        _listenedGroup->Settings().OnMute().Remove(this, &GroupMuteToggle::OnMuteChanged);
    }
    _listenedManager.Reset();
    _listenedGroup = nullptr;
}

void GroupMuteToggle::OnToggleClick()
{
    Tovrin::IAudioGroup* group = TargetGroup();
    if (group) Tovrin::AudioContainerExtensions::SetMute(group, !group->Settings().Mute());
}

Tovrin::IAudioGroup* SoundToggle::TargetGroup() const
{
    return Tovrin::AudioGroupManager::Instance()->DefaultGroup();
}

} // namespace Sendrik::UI::Toggles
