#pragma once
// The gameplay scene's installer: what the scene's container shares, and where the keeper starts.
//   LevelInstaller - binds the scene's shared collaborators as single instances and places the
//                    player at the spawn point when it is created
//
// The scene builder calls InstallBindings on the scene's container before the container injects
// the scene. The player is bound to its template: the copy is made on the first request (at the
// latest when the installer itself is injected, since its Construct asks for the player) and
// shared by every consumer. When the installer is created it sets the player's position and
// rotation to the spawn point's, both before any other component sees the player move.

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/level/LevelSettings.h"
#include "game/player/Player.h"
#include "game/ui/CameraController.h"
#include "game/ui/UIManager.h"
#include "game/zoo/ZooInfo.h"

namespace platform {
class Container;
template <typename>
class FieldList;
} // namespace platform

namespace Game {

class LevelInstaller : public platform::ComponentOf<LevelInstaller> {
public:
    // --- Configuration ---
    platform::Ref<UIManager> _uiManager;                 // the scene's UI manager
    platform::Ref<CameraController> _cameraController;   // the scene's camera controller
    platform::Ref<ZooInfo> _zooInfo;                     // the zoo's registry
    // The level's settings asset: the one the level file names, handed over by the scene builder.
    LevelSettings* _levelSettings = nullptr;
    platform::Ref<platform::SceneObject> _playerSpawnPoint; // where the player starts

    // The level file sets the references; _levelSettings is the asset the file names.
    static void DescribeFields(platform::FieldList<LevelInstaller>& fields);

    // --- Operations ---
    // Binds UIManager, CameraController and ZooInfo from their fields when they are set, LevelSettings
    // from _levelSettings and Player from _levelSettings->PlayerPrefab. Throws
    // std::invalid_argument when the settings or their player template are missing.
    void InstallBindings(platform::Container& container);

    // Injection: the player, made from its template if nobody asked for it before.
    void Construct(Player& player);

protected:
    void OnCreated() override;

private:
    platform::Ref<Player> _player;
};

} // namespace Game
