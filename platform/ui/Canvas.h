#pragma once
// The root of a screen-space UI tree.
//   Canvas - covers the whole screen; its units are screen pixels divided by a scale factor
//            that fits the reference resolution of the screen's orientation; sort order
//
// The reference is 1280 × 720 on a landscape or square screen and 720 × 1280 on a portrait one
// (taller than wide). Scale factor = min(screen width / reference width, screen height /
// reference height), so the canvas is the reference at its size and keeps it on screens of the
// same shape; a screen longer than the reference keeps the reference's short side and is longer
// in units, a stubbier one keeps the long side. At a square the two references agree (side /
// 1280), so turning a screen through square never makes the interface jump. The screen size
// comes from its world's UI system (UiSystem.h); a canvas in a world without an engine assumes
// the landscape reference. An enabled canvas is known to the UI
// system and takes part in hit tests; a canvas nested under another is a root of its own.

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"
#include "ui/RectTransform.h"

namespace platform {

class UiSystem;

class Canvas : public ComponentOf<Canvas> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Canvas>& fields);

    static constexpr float kReferenceWidth = 1280.0f; // landscape; a portrait reference is turned
    static constexpr float kReferenceHeight = 720.0f;
    // The reference resolution for a screen of that size: landscape, or turned for a portrait one.
    static glm::vec2 ReferenceFor(glm::vec2 screenSize);

    // --- Configuration ---
    int sortOrder = 0; // higher is drawn, and hit, over lower

    // --- Layout ---
    glm::vec2 ScreenSize() const; // pixels
    float ScaleFactor() const;    // pixels per canvas unit
    static float ScaleFactorFor(glm::vec2 screenSize); // pixels per canvas unit on such a screen
    glm::vec2 Size() const;       // canvas units
    // The canvas rectangle, (0, 0) to Size(), and its way to the screen.
    UiSpace Space() const;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    SystemMembership<UiSystem, Canvas> _membership; // its world's UI, taken when created
};

} // namespace platform
