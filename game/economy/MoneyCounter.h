#pragma once
// The wallet's counter as it sits on the gameplay page.
//   AddMoneyCounter - "MoneyCounter" in the page's upper-left corner: a dark pill with the coin
//                     icon and the amount's label, which its MoneyView drives

#include <glm/vec2.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

// Where the counter sits, so the page's other counters can stand beside it (canvas units).
inline constexpr glm::vec2 kMoneyCounterMargin{24.0f, -24.0f}; // from the page's upper-left corner
inline constexpr glm::vec2 kMoneyCounterSize{210.0f, 64.0f};

platform::SceneObject& AddMoneyCounter(platform::World& world, platform::SceneObject& page);

} // namespace Game
