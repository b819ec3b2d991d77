/*
 * Plays the configured clip from the click hook that BaseClickToggle calls after its checks.
 */
#include "ui_library/toggles/AudioClipToggle.h"

#include "framework/audio/AudioStream.h"

namespace Sendrik::UI::Toggles {

void AudioClipToggle::OnToggleClick()
{
    Tovrin::AudioStream::Play(_audioClip, {.volume = _volume, .pitch = _pitch});
}

} // namespace Sendrik::UI::Toggles
