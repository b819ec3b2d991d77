#pragma once
// The visitors' templates, built in code; a level names them in its spawner's _customerPrefabs.
//   kCustomerTemplates          - their names, one per outfit (art/Models.h, BuildVisitorFigure)
//   BuildCustomerTemplate       - a visitor in outfit `look`: a navigation agent, the animation
//                                 driver and the Customer, on the figure with its animator
//   FindOrBuildCustomerTemplate - the template of that name, built once; null for other names

#include <array>
#include <string_view>

#include "game/art/Models.h"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr std::array<std::string_view, kVisitorLookCount> kCustomerTemplates{
    "CustomerBlue", "CustomerPink", "CustomerGreen", "CustomerPurple"};

platform::SceneObject* BuildCustomerTemplate(platform::World& world, int look);
platform::SceneObject* FindOrBuildCustomerTemplate(platform::World& world, std::string_view name);

} // namespace Game
