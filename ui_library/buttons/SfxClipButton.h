#pragma once
// A button that plays a sound effect.
//   SfxClipButton - each press plays _sfxClip through SFXManager.Instance (single-instance stop on)

#include <string>

#include "core/Component.h"
#include "ui_library/buttons/BaseButton.h"

namespace Sendrik::UI::Buttons {

class SfxClipButton : public platform::ComponentOf<SfxClipButton, BaseButton> {
public:
    // --- Configuration ---
    std::string _sfxClip; // a sound-effect id; passed on as it is, even when empty

protected:
    void OnClick() override;
};

} // namespace Sendrik::UI::Buttons
