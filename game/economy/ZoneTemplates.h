#pragma once
// The money-taking zones' templates, built in code, for a level to place by name.
//   kBuyingZoneTemplate, kUpgradeZoneTemplate - their names, "BuyingZone" and "UpgradeZone"
//   BuildBuyingZoneTemplate  - a BuyingZone with its volume, floor marker and price label
//   BuildUpgradeZoneTemplate - the same with an UpgradeZone, its marker in the upgrades' colour
//
// A zone is a square on the ground, kZoneSide across: its volume (a trigger box kVolumeHeight
// high, on the child "Volume", which the paid upgrade zone switches off), its floor marker (a
// flat box in the zone's colour with a lighter inner square, child "FloorMarker"), and its
// price label: the child "PriceAnchor", kLabelHeight above the ground, is the point the label
// hangs over; below it a canvas of its own holds "Price", a pill with the remaining cost and a
// coin, which follows the anchor on the screen, so it floats above the zone facing the camera
// wherever the camera is. Payments fly as "CashBundle" copies (CashTemplates.h). The level sets
// the price, the unlocked object and the stars ("fields" of the copy's zone component).

#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr std::string_view kBuyingZoneTemplate = "BuyingZone";
inline constexpr std::string_view kUpgradeZoneTemplate = "UpgradeZone";

inline constexpr float kZoneSide = 3.0f;     // metres, the square's side
inline constexpr float kVolumeHeight = 2.0f; // metres
inline constexpr float kLabelHeight = 2.6f;  // metres above the zone's origin

platform::SceneObject* BuildBuyingZoneTemplate(platform::World& world);
platform::SceneObject* BuildUpgradeZoneTemplate(platform::World& world);

} // namespace Game
