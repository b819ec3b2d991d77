#pragma once
// Toggles wired to one framework service each.
//   VibroToggle     - a click vibrates with _vibroType
//   VibrationToggle - mirrors whether vibration is enabled (on = enabled); a click flips it
//   ImageToggle     - swaps an image's sprite to match the toggle's value
//
// VibrationToggle must come after the Toggle on its object: on a click the Toggle flips itself
// first, then this flips the setting, whose change brings the Toggle in line.

#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/haptics/VibroManager.h"
#include "framework/haptics/VibroType.h"
#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui_library/toggles/BaseClickToggle.h"

namespace Sendrik::UI::Toggles {

class VibroToggle : public platform::ComponentOf<VibroToggle, BaseClickToggle> {
public:
    // --- Configuration ---
    Tovrin::VibroType _vibroType = Tovrin::VibroType::ImpactMedium;

protected:
    void OnToggleClick() override;
};

class VibrationToggle : public platform::ComponentOf<VibrationToggle, BaseClickToggle> {
public:
    // --- Operations ---
    // The toggle's value becomes whether vibration is enabled.
    void UpdateToggle();
    // The listener of the manager's OnEnabled.
    virtual void OnVibroEnabled(bool enabled);

protected:
    void OnFirstFrame() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    void OnToggleClick() override;

private:
    platform::Ref<Tovrin::IVibroManager> _listenedManager; // the one whose OnEnabled we joined
};

class ImageToggle : public platform::ComponentOf<ImageToggle> {
public:
    // --- Configuration ---
    platform::Ref<platform::Image> _targetImage; // none: the image on this object, if any
    std::string _onSprite;                       // sprite names
    std::string _offSprite;

    // --- Operations ---
    // The target image shows _onSprite while the toggle is on, _offSprite while off.
    void UpdateSprite();
    // The listener of the toggle's onValueChanged.
    virtual void OnValueChanged(bool value);

protected:
    // Takes the Toggle (add it first) and, when no image is configured, the own image.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    platform::Ref<platform::Toggle> _toggle;
};

} // namespace Sendrik::UI::Toggles
