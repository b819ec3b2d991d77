#pragma once
// The root of a screen-space UI tree.
//   Canvas - covers the whole screen; its units are screen pixels divided by a scale factor
//            that fits the reference resolution by the shorter side; sort order
//
// Scale factor = min(screen width / 1280, screen height / 720), so the canvas is 1280 × 720
// units at that resolution, 1280 wide and taller in portrait, 720 high and wider on a wide
// screen. The screen size comes from its world's UI system (UiSystem.h); a canvas in a world
// without an engine assumes the reference resolution. An enabled canvas is known to the UI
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

    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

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
