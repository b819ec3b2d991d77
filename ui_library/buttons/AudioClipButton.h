#pragma once
// A button that plays an audio clip.
//   AudioClipButton - each press plays _audioClip on a pooled stream with _volume and _pitch, in
//                     the default group, every other stream option left unset

#include <memory>

#include "audio/AudioClip.h"
#include "core/Component.h"
#include "ui_library/buttons/BaseButton.h"

namespace Sendrik::UI::Buttons {

class AudioClipButton : public platform::ComponentOf<AudioClipButton, BaseButton> {
public:
    // --- Configuration ---
    std::shared_ptr<platform::AudioClip> _audioClip; // none: the stream plays silence
    float _volume = 1.0f;
    float _pitch = 1.0f;

protected:
    void OnClick() override;
};

} // namespace Sendrik::UI::Buttons
