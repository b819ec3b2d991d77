#pragma once
// Components: behaviour attached to a scene object.
//   Component         - the base; lifecycle hooks, enable switch, owned routines
//   ComponentOf<T, B> - derive concrete components from this: it gives the copy that
//                       instantiate needs and the injection of T's Construct and fields
//
// The lifecycle, the one statement of it that all code relies on:
//   1. OnCreated     - once: at once when the component is added to an object that is active in
//                      the hierarchy, else when the object first becomes active. A container
//                      injects the component before this call. It may switch off or destroy its
//                      own object; later hooks see that (an object switched off gets no
//                      OnBecameEnabled).
//   2. OnBecameEnabled     - each time the component becomes enabled while its object is active in the
//                      hierarchy (right after OnCreated the first time).
//   3. OnFirstFrame  - once, in the first-frame phase of the next frame that finds it enabled,
//                      before its first FixedUpdate, Update or LateUpdate.
//   4. FixedUpdate, Update, LateUpdate - each frame while active and enabled (FixedUpdate once
//                      per fixed step), in the order the components were added. A phase walks
//                      only the components whose type overrides its hook.
//   5. OnBecameDisabled    - each time it stops being active and enabled (disabled, object switched
//                      off, or destroyed while enabled).
//   6. OnDestroyed   - once, when its destruction is carried out at the end of the frame (or at
//                      once when a scene load unloads it); only for components that were created.
// Switching its object off, or destroying it, ends every routine the component started; merely
// disabling the component does not. A component on a template never runs.

#include <cstdint>
#include <memory>

#include "core/Injection.h"
#include "core/Object.h"
#include "routines/Routine.h"

namespace platform {

class SceneObject;
class StateHasher;
class World;
template <typename T>
class FieldList; // core/Fields.h: what a component's DescribeFields fills

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *_owner; }
    // Its object's world, through which it reaches the engine's services (World.h).
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabledCalled; }
    bool IsCreated() const { return _created; }
    bool IsDestroyed() const { return _destroyed; }

    // Runs the routine up to its first wait; it ends with this component's object (see above).
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started and empties the handle; a handle to another
    // component's routine is only emptied.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Called by a container before OnCreated; ComponentOf forwards to InjectInto.
    virtual void InjectDependencies(DependencyResolver&) {}
    // A copy with this component's configuration and no identity, listeners or routines.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    // Adds to the state hash what the component keeps besides its described fields and
    // properties that later frames depend on (a queue, a count in memory); the hash already has
    // those, so most components add nothing (engine/StateHash.h).
    virtual void HashState(StateHasher&) const {}

protected:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

    virtual void OnCreated() {}
    virtual void OnBecameEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnBecameDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class World;
    friend class SceneObject;

    // The per-frame hooks, one bit each in the mask of hooks a component's type lacks.
    enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    // Override these (at any access) for per-frame work. The empty ones here note that the type
    // does not override the hook, so the world leaves it and every later component of its type
    // out of that phase's walk; they are private so that no override can call them and be
    // taken for one that lacks the hook.
    virtual void FixedUpdate() { _hooksLacked |= kFixedUpdate; }
    virtual void Update() { _hooksLacked |= kUpdate; }
    virtual void LateUpdate() { _hooksLacked |= kLateUpdate; }

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enabledCalled = false; // OnBecameEnabled ran and OnBecameDisabled has not: active and enabled
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _destroyed = false;
    uint8_t _hooksLacked = 0; // FrameHook bits
};

template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> CloneComponent() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    void InjectDependencies(DependencyResolver& resolver) override
    {
        Base::InjectDependencies(resolver);
        InjectInto(resolver, static_cast<Derived&>(*this));
    }
};

} // namespace platform
