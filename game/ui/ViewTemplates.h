#pragma once
// The world-anchored views' templates, built in code; the level names them.
//   BuildAviaryInteractViewTemplate    - "AviaryInteractView": a cleaning bar (blue fill on a
//                                        dark track) just above its object
//   BuildReceptionInteractViewTemplate - "ReceptionInteractView": a serving bar (green fill),
//                                        higher up, over the desk
//   BuildNeedPaperViewTemplate         - "NeedPaperView": a round bubble with the paper icon
//                                        over a toilet, kept on screen at the edges
//
// Each is a rectangle pivoted at its bottom centre, so the view stands on its point; all place
// themselves in the late update, after the camera has moved.

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kAviaryInteractViewTemplate = "AviaryInteractView";
inline constexpr const char* kReceptionInteractViewTemplate = "ReceptionInteractView";
inline constexpr const char* kNeedPaperViewTemplate = "NeedPaperView";

platform::SceneObject* BuildAviaryInteractViewTemplate(platform::World& world);
platform::SceneObject* BuildReceptionInteractViewTemplate(platform::World& world);
platform::SceneObject* BuildNeedPaperViewTemplate(platform::World& world);

} // namespace Game
