#pragma once
// A toggle that plays a sound effect when clicked.
//   SfxClipToggle - each click the toggle accepts plays _sfxClip through SFXManager.Instance
//                   (single-instance stop on)

#include <string>

#include "core/Component.h"
#include "ui_library/toggles/BaseClickToggle.h"

namespace Sendrik::UI::Toggles {

class SfxClipToggle : public platform::ComponentOf<SfxClipToggle, BaseClickToggle> {
public:
    // --- Configuration ---
    std::string _sfxClip; // a sound-effect id; passed on as it is, even when empty

protected:
    void OnToggleClick() override;
};

} // namespace Sendrik::UI::Toggles
