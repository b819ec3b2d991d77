/*
 * Ties toggles to vibration and to an image's sprite. Clicks go out to the vibration manager,
 * while changes come back as events: the manager's OnEnabled refreshes the Toggle, and the
 * Toggle's onValueChanged refreshes the sprite. Both listeners join when enabled and leave when
 * disabled, so each refreshes once on enabling to make up for what it did not hear.
 */
#include "ui_library/toggles/Toggles.h"

#include "core/SceneObject.h"

namespace Sendrik::UI::Toggles {

void VibroToggle::OnToggleClick()
{
    Tovrin::VibroManager::Instance()->Call(_vibroType);
}

void VibrationToggle::UpdateToggle()
{
    if (platform::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(Tovrin::VibroManager::Instance()->Enabled());
}

void VibrationToggle::OnVibroEnabled(bool)
{
    UpdateToggle();
}

void VibrationToggle::OnFirstFrame()
{
    UpdateToggle();
}

void VibrationToggle::OnBecameEnabled()
{
    UpdateToggle();
    Tovrin::IVibroManager* manager = Tovrin::VibroManager::Instance();
    manager->OnEnabled().Add(this, &VibrationToggle::OnVibroEnabled);
    // Remembered so that disabling leaves the event of this same manager.
    _listenedManager = manager;
}

void VibrationToggle::OnBecameDisabled()
{
    // The manager we joined, never a new one: this also runs as the world goes.
    if (Tovrin::IVibroManager* manager = _listenedManager.Get()) {
        manager->OnEnabled().Remove(this, &VibrationToggle::OnVibroEnabled);
    }
    _listenedManager.Reset();
}

void VibrationToggle::OnToggleClick()
{
    Tovrin::IVibroManager* manager = Tovrin::VibroManager::Instance();
    // Flips the manager's value, not the Toggle's, so the setting stays the source that
    // UpdateToggle reads.
    manager->SetEnabled(!manager->Enabled());
}

void ImageToggle::OnCreated()
{
    _toggle = Owner().GetComponent<platform::Toggle>();
    // An image set in the configuration wins; the own one is only a fallback.
    if (!_targetImage) _targetImage = Owner().GetComponent<platform::Image>();
}

void ImageToggle::UpdateSprite()
{
    platform::Image* image = _targetImage.Get();
    const platform::Toggle* toggle = _toggle.Get();
    // Without an image or a Toggle the sprite stays as it is.
    if (!image || !toggle) return;
    image->sprite = toggle->IsOn() ? _onSprite : _offSprite;
}

void ImageToggle::OnValueChanged(bool)
{
    UpdateSprite();
}

void ImageToggle::OnFirstFrame()
{
    UpdateSprite();
}

void ImageToggle::OnBecameEnabled()
{
    UpdateSprite();
    if (platform::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.Add(this, &ImageToggle::OnValueChanged);
}

void ImageToggle::OnBecameDisabled()
{
    if (platform::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.Remove(this, &ImageToggle::OnValueChanged);
}

} // namespace Sendrik::UI::Toggles
