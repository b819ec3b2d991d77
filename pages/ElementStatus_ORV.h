#pragma once
// Whether a page element last finished showing or hiding.
//   ElementStatus_ORV - Shown, Hidden (the values are fixed)

namespace Orvella {

enum class ElementStatus_ORV { Shown = 0, Hidden = 1 };

} // namespace Orvella
