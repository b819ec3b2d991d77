#pragma once
// The cameras' and screen's templates by name, for a level's catalogue.
//   FindOrBuildUiTemplate - the template of that name in the world's store, built on first use;
//                           nullptr for a name that is not one of them
//
// The names: "CameraRig" (CameraRigTemplate.h), "GameplayUI" (GameplayUiTemplate.h) and the
// three views "AviaryInteractView", "ReceptionInteractView" and "NeedPaperView"
// (ViewTemplates.h).

#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* FindOrBuildUiTemplate(platform::World& world, std::string_view name);

} // namespace Game
