#pragma once
// The stars counter as it sits on the gameplay page.
//   AddStarsCounter - "StarsCounter" beside the wallet's counter in the page's upper-left
//                     corner: a dark pill with the star icon carrying the zoo level ("Level"),
//                     and a bar ("Bar/Fill") with "stars/target" over it ("Count"), which its
//                     StarsCountView drives
//
// The view receives its ZooInfo when the scene's container injects the page's copy.

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject& AddStarsCounter(platform::World& world, platform::SceneObject& page);

} // namespace Game
