/*
 * Hands the configured id to the sound-effect manager on each accepted click.
 */
#include "ui_library/toggles/SfxClipToggle.h"

#include "framework/sfx/SFXManager.h"

namespace Sendrik::UI::Toggles {

void SfxClipToggle::OnToggleClick()
{
    Tovrin::SFXManager::Instance()->Play(_sfxClip, true);
}

} // namespace Sendrik::UI::Toggles
