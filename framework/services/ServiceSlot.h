#pragma once
// The pattern every framework service manager follows, written once.
//   DuplicateHandling    - what a second copy of a manager does to itself
//   ServiceSlot<M, I>    - the static slot of manager M, read through interface I:
//                          Get() returns the live manager or creates a hot instance;
//                          Register() is the creation step; Unregister() the destruction step
//
// A manager's slot is a weak reference, so a destroyed manager counts as absent.

#include <string>
#include <string_view>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/RunningEngine.h"
#include "log/Log.h"

namespace Tovrin {

enum class DuplicateHandling {
    DeactivateThenDestroy, // switched off at once (no component gets another frame), then destroyed
    Destroy,               // destroyed at the end of the frame
};

template <typename Manager, typename Interface>
class ServiceSlot {
public:
    // The registered manager; creates a hot instance when none is live, in the running engine's
    // world (platform::NoEngineError when no engine runs).
    static Interface* Get(std::string_view className)
    {
        if (Interface* live = _slot.Get()) return live;
        platform::World& world = platform::EngineWorld();
        world.GetLog().Info(std::string(className) + " wasn't created. Creating hot instance.");
        platform::SceneObject* object = world.CreateRootNow(std::string(className) + "_HOT_INSTANCE");
        Manager* manager = object->AddComponent<Manager>(); // registers itself in its creation step
        _slot = platform::Ref<Interface>(static_cast<Interface*>(manager));
        return _slot.Get();
    }
    // The slot as it is: nullptr when no manager is live. Never creates one.
    static Interface* Peek() { return _slot.Get(); }
    static void Set(Interface* manager) { _slot = platform::Ref<Interface>(manager); }

    // The creation step: false for a duplicate, which has then removed its object.
    static bool Register(Manager& manager, DuplicateHandling duplicates)
    {
        if (Interface* live = _slot.Get(); live && live != static_cast<Interface*>(&manager)) {
            platform::SceneObject& object = manager.Owner();
            if (duplicates == DuplicateHandling::DeactivateThenDestroy) object.SetActive(false);
            object.GetWorld().Destroy(&object);
            return false;
        }
        _slot = platform::Ref<Interface>(static_cast<Interface*>(&manager));
        manager.Owner().MarkPersistent();
        return true;
    }
    // The destruction step: clears the slot if it holds this manager.
    static void Unregister(Manager& manager)
    {
        if (_slot.Get() == static_cast<Interface*>(&manager)) _slot.Reset();
    }

private:
    inline static platform::Ref<Interface> _slot;
};

} // namespace Tovrin
