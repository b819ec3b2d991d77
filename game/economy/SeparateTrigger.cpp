/*
 * Passes a trigger collider's enter and exit notifications on to the subscribers of two events,
 * after a check at creation that such a collider exists.
 */
#include "game/economy/SeparateTrigger.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace Game {

void SeparateTrigger::OnCreated()
{
    const std::vector<platform::Collider*> colliders = Owner().GetComponents<platform::Collider>();
    // One trigger among several colliders is enough. With no collider at all any_of is false, so
    // that case is reported too, with its own wording.
    const bool hasTrigger = std::any_of(colliders.begin(), colliders.end(), [](const platform::Collider* collider) {
        return collider->ActsAsTrigger();
    });
    if (hasTrigger) return;
    GetWorld().GetLog().Error(fmt::format(
        "SeparateTrigger on '{}': {} (expected a collider with isTrigger set); the zone never notices the player.",
        Owner().Path(), colliders.empty() ? "no collider on the object" : "its collider is not a trigger"));
}

void SeparateTrigger::OnTriggerEnter(platform::Collider& other)
{
    TriggerEnter.Raise(other);
}

void SeparateTrigger::OnTriggerExit(platform::Collider& other)
{
    TriggerExit.Raise(other);
}

} // namespace Game
