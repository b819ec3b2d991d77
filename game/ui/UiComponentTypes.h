#pragma once
// The cameras' and views' component types by name, for the level loader and the inspector.
//   RegisterUiComponentTypes - adds CameraController, RoomCameraController, LookAtCamera,
//                              UIManager, UIFollowObject, InteractView, UIFollowAnchor,
//                              StarsCountView, PageAviaryUpgrade, UpgradeButton,
//                              UpgradeButtonPress and CentredRow to a registry

namespace platform {
class ComponentRegistry;
}

namespace Game {

void RegisterUiComponentTypes(platform::ComponentRegistry& registry);

} // namespace Game
