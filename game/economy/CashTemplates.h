#pragma once
// The cash pieces as templates, built in code; a level names them.
//   BuildCashBundleTemplate - "CashBundle": a Cash on a bundle of notes, for a pile's models (a
//                             level object whose look is the template) and a keeper's _prefab
//   BuildTipTemplate        - "Tip": a Tips of 5 on a smaller bundle, a falling body with a
//                             trigger ball (0.5 m) that the player's touch collects

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kCashBundleTemplate = "CashBundle";
inline constexpr const char* kTipTemplate = "Tip";

platform::SceneObject* BuildCashBundleTemplate(platform::World& world);
platform::SceneObject* BuildTipTemplate(platform::World& world);

} // namespace Game
