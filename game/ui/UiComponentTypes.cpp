/*
 * Ties each camera and view class to the string by which a registry knows it. One call to
 * RegisterUiComponentTypes enters them all, and it has to come before anything looks these names
 * up in that registry.
 */
#include "game/ui/UiComponentTypes.h"

#include "core/ComponentRegistry.h"
#include "game/ui/CameraController.h"
#include "game/ui/CentredRow.h"
#include "game/ui/InteractView.h"
#include "game/ui/LookAtCamera.h"
#include "game/ui/PageAviaryUpgrade.h"
#include "game/ui/TutorialArrow.h"
#include "game/ui/RoomCameraController.h"
#include "game/ui/StarsCountView.h"
#include "game/ui/UIFollowAnchor.h"
#include "game/ui/UIFollowObject.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeButtonPress.h"

namespace Game {

void RegisterUiComponentTypes(platform::ComponentRegistry& registry)
{
    // The strings are written out, not derived from the classes, so renaming a class leaves its
    // registered name alone, while editing a string changes the name that data must use.
    registry.Register<CameraController>("CameraController");
    registry.Register<RoomCameraController>("RoomCameraController");
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<TutorialArrow>("TutorialArrow");
    registry.Register<UIManager>("UIManager");
    // The base class has its own entry beside InteractView because it is also used directly, as
    // the need-paper marker.
    registry.Register<UIFollowObject>("UIFollowObject");
    registry.Register<InteractView>("InteractView");
    registry.Register<UIFollowAnchor>("UIFollowAnchor");
    registry.Register<StarsCountView>("StarsCountView");
    registry.Register<PageAviaryUpgrade>("PageAviaryUpgrade");
    registry.Register<UpgradeButton>("UpgradeButton");
    registry.Register<UpgradeButtonPress>("UpgradeButtonPress");
    registry.Register<CentredRow>("CentredRow");
}

} // namespace Game
