/*
 * Points the mute logic inherited from GroupMuteToggle at the manager's music group.
 */
#include "ui_library/toggles/MusicToggle.h"

namespace Sendrik::UI::Toggles {

Tovrin::IAudioGroup* MusicToggle::TargetGroup() const
{
    return Tovrin::AudioGroupManager::Instance()->MusicGroup();
}

} // namespace Sendrik::UI::Toggles
