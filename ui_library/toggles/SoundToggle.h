#pragma once
// Toggles that mirror and flip the mute of an audio group.
//   GroupMuteToggle - the pattern: on while its group is not muted, following the group's OnMute
//                     while enabled; a click the toggle accepts flips the group's mute
//   SoundToggle     - for the default group (the sound effects)
//
// Must come after the Toggle on its object: on a click the Toggle flips itself first, then this
// flips the group's mute, whose change brings the Toggle in line.

#include "core/Component.h"
#include "core/Object.h"
#include "framework/audio/AudioGroup.h"
#include "framework/audio/AudioGroupManager.h"
#include "ui_library/toggles/BaseClickToggle.h"

namespace Sendrik::UI::Toggles {

class GroupMuteToggle : public BaseClickToggle {
public:
    // --- Operations ---
    // The toggle's value becomes "not muted" for the group.
    void UpdateToggle();
    // The listener of the group layer's OnMute.
    virtual void OnMuteChanged(bool mute);

protected:
    GroupMuteToggle() = default;
    GroupMuteToggle(const GroupMuteToggle&) = default;

    // The group, from AudioGroupManager.Instance (made on demand, as game code would).
    virtual Tovrin::IAudioGroup* TargetGroup() const = 0;

    void OnFirstFrame() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    void OnToggleClick() override;

private:
    // The manager whose group we joined, and that group.
    platform::Ref<Tovrin::IAudioGroupManager> _listenedManager;
    Tovrin::IAudioGroup* _listenedGroup = nullptr;
};

class SoundToggle : public platform::ComponentOf<SoundToggle, GroupMuteToggle> {
protected:
    Tovrin::IAudioGroup* TargetGroup() const override;
};

} // namespace Sendrik::UI::Toggles
