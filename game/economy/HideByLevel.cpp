/*
 * Keeps an object switched off until the injected zoo's level is high enough, subscribing to
 * level-ups only while there is something to wait for.
 */
#include "game/economy/HideByLevel.h"

#include "core/Fields.h"

#include <fmt/format.h>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace Game {

void HideByLevel::OnCreated()
{
    if (!_zooInfo) {
        GetWorld().GetLog().Error(fmt::format(
            "HideByLevel on '{}': no ZooInfo was injected; the object stays as it is.", Owner().Path()));
        return;
    }
    if (_zooInfo->ZooLevel() >= _levelForUnlock) return;
    Owner().SetActive(false);
    _zooInfo->OnLevelUp.Add(this, &HideByLevel::OnZooLevelUp);
    // Remembering the zoo subscribed to lets OnDestroyed remove the handler from that same object,
    // and do nothing if it is gone.
    _listenedTo = _zooInfo;
}

void HideByLevel::OnDestroyed()
{
    if (ZooInfo* zoo = _listenedTo.Get()) zoo->OnLevelUp.Remove(this, &HideByLevel::OnZooLevelUp);
}

void HideByLevel::OnZooLevelUp()
{
    ZooInfo* zoo = _listenedTo.Get();
    // With _levelForUnlock at 3, the rise to 2 returns here and the rise to 3 goes on; a jump
    // straight to 4 would also pass.
    if (!zoo || zoo->ZooLevel() < _levelForUnlock) return;
    Owner().SetActive(true);
    zoo->OnLevelUp.Remove(this, &HideByLevel::OnZooLevelUp);
    _listenedTo = nullptr;
}

void HideByLevel::DescribeFields(platform::FieldList<HideByLevel>& fields)
{
    fields.Add("_levelForUnlock", &HideByLevel::_levelForUnlock);
}

} // namespace Game
