/*
 * Each press hands the configured id to the shared SFXManager.
 */
#include "ui_library/buttons/SfxClipButton.h"

#include "framework/sfx/SFXManager.h"

namespace Sendrik::UI::Buttons {

void SfxClipButton::OnClick()
{
    Tovrin::SFXManager::Instance()->Play(_sfxClip, true);
}

} // namespace Sendrik::UI::Buttons
