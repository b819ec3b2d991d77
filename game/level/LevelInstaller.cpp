/*
 * Binds the scene's shared objects into its container, then moves the player to the spawn point.
 * Bindings must come first, because injection asks the container for the player, and the creation
 * step uses the player that injection stored.
 */
#include "game/level/LevelInstaller.h"

#include <stdexcept>

#include "core/Fields.h"
#include "di/Container.h"

namespace Game {

void LevelInstaller::DescribeFields(platform::FieldList<LevelInstaller>& fields)
{
    fields.Add("_uiManager", &LevelInstaller::_uiManager)
        .Add("_cameraController", &LevelInstaller::_cameraController)
        .Add("_zooInfo", &LevelInstaller::_zooInfo)
        .Add("_playerSpawnPoint", &LevelInstaller::_playerSpawnPoint);
}

void LevelInstaller::InstallBindings(platform::Container& container)
{
    // Both requirements are checked before the first binding, so a throw leaves the container as
    // it was.
    if (!_levelSettings) throw std::invalid_argument("LevelInstaller: no level settings to install.");
    const Player* prefab = _levelSettings->PlayerPrefab.Get();
    if (!prefab) throw std::invalid_argument("LevelInstaller: the level settings name no player template.");
    // A scene without a screen, a camera rig or a registry (a test's) binds what it has.
    if (UIManager* uiManager = _uiManager.Get()) container.BindInstance<UIManager>(uiManager);
    if (CameraController* cameraController = _cameraController.Get()) container.BindInstance<CameraController>(cameraController);
    if (ZooInfo* zooInfo = _zooInfo.Get()) container.BindInstance<ZooInfo>(zooInfo);
    container.BindInstance<LevelSettings>(_levelSettings);
    // The container gets the prefab's whole scene object, as the player component can't be copied
    // without its owner.
    container.BindFromTemplate<Player>(prefab->Owner());
}

void LevelInstaller::Construct(Player& player)
{
    _player = &player;
}

void LevelInstaller::OnCreated()
{
    Player* player = _player.Get();
    const platform::SceneObject* spawn = _playerSpawnPoint.Get();
    // Without a player or a spawn point the player simply stays where it is.
    if (!player || !spawn) return;
    platform::SceneObject& body = player->Owner();
    body.SetPosition(spawn->Position());
    body.SetRotation(spawn->Rotation());
}

} // namespace Game
