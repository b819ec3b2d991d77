#pragma once
// The base of controls the player can switch off.
//   Selectable - the interactable flag and whether the control reacts now
//
// A control reacts while it is active and enabled, its own flag is set and every canvas group
// above allows interaction (CanvasGroup.h); otherwise it ignores clicks but still blocks them.

#include "core/Component.h"

namespace platform {

class Selectable : public Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Selectable>& fields);

    // --- Configuration ---
    bool interactable = true;

    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

} // namespace platform
