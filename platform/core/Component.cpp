/*
 * Turns requests made on a component into calls on its world, which runs the hooks and the
 * routines. Routines are filed under the component's id key, so starting, stopping and clean-up
 * all meet on that key.
 */
#include "core/Component.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace platform {

World& Component::GetWorld() const
{
    return _owner->GetWorld();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Here the flag is merely stored; World reads it when the object next becomes active.
    if (_destroyed || !_created || !_owner->ActiveInHierarchy()) return;
    if (enabled && !_enabledCalled) GetWorld().EnableComponent(*this);
    else if (!enabled && _enabledCalled) GetWorld().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (_destroyed || !_owner->ActiveInHierarchy()) {
        GetWorld().GetLog().Warning("A routine was not started on '" + _owner->Path() +
                                    "': its object is inactive or destroyed.");
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), Id().Key());
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (handle.Owner() == Id().Key()) handle.Stop();
    handle = RoutineHandle();
}

void Component::StopAllRoutines()
{
    GetWorld().Routines().StopOwnedBy(Id().Key());
}

} // namespace platform
