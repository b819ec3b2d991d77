/*
 * Each press reads the clip, volume and pitch afresh, so a changed value applies from the next
 * press.
 */
#include "ui_library/buttons/AudioClipButton.h"

#include "framework/audio/AudioStream.h"

namespace Sendrik::UI::Buttons {

void AudioClipButton::OnClick()
{
    Tovrin::AudioStream::Play(_audioClip, {.volume = _volume, .pitch = _pitch});
}

} // namespace Sendrik::UI::Buttons
