#pragma once
// The wallet's counter as it sits on the gameplay page.
//   AddMoneyCounter - "MoneyCounter" in the page's upper-left corner: a dark pill with the coin
//                     icon and the amount's label, which its MoneyView drives

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject& AddMoneyCounter(platform::World& world, platform::SceneObject& page);

} // namespace Game
