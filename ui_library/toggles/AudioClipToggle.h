#pragma once
// A toggle that plays an audio clip when clicked.
//   AudioClipToggle - each click the toggle accepts plays _audioClip on a pooled stream with
//                     _volume and _pitch, in the default group, every other option left unset

#include <memory>

#include "audio/AudioClip.h"
#include "core/Component.h"
#include "ui_library/toggles/BaseClickToggle.h"

namespace Sendrik::UI::Toggles {

class AudioClipToggle : public platform::ComponentOf<AudioClipToggle, BaseClickToggle> {
public:
    // --- Configuration ---
    std::shared_ptr<platform::AudioClip> _audioClip; // none: the stream plays silence
    float _volume = 1.0f;
    float _pitch = 1.0f;

protected:
    void OnToggleClick() override;
};

} // namespace Sendrik::UI::Toggles
