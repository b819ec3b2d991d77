#pragma once
// A toggle that mirrors and flips the mute of the music group.
//   MusicToggle - GroupMuteToggle (SoundToggle.h) for the music group; comes after the Toggle

#include "core/Component.h"
#include "ui_library/toggles/SoundToggle.h"

namespace Sendrik::UI::Toggles {

class MusicToggle : public platform::ComponentOf<MusicToggle, GroupMuteToggle> {
protected:
    Tovrin::IAudioGroup* TargetGroup() const override;
};

} // namespace Sendrik::UI::Toggles
