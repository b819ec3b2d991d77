#pragma once
// The hash of a run's whole state: the last line of a headless run with --hash and the trail a
// recording keeps, so two runs, builds or a replay can be compared by one number.
//   HashEngineState - everything later frames depend on, in a fixed order:
//                       time (frame, game and real ticks, time scale) and the active scene;
//                       the random source's state; the input that holds from frame to frame
//                       (the pointer, the axes, the on-screen joystick);
//                       every stored preference, key and value, ordered by key;
//                       every object of the world in hierarchy order (templates never run and
//                       are left out): its name, switched-on flag, layer, local position,
//                       rotation and scale, each component's type name, enabled flag,
//                       described fields and properties (core/Fields.h; not those a device
//                       keeps) and what its HashState adds, then its children;
//                       the routines' waits and the tweens' progress.
//   HashObject      - one object and its subtree, as HashEngineState adds it
//   HashMember      - a member as a described field of its type adds itself (a reference as the
//                     names on its object's path), for the HashState overrides
//
// A component type gives runtime members that no field or property shows through its
// Component::HashState override.

#include <cstdint>

#include "core/Fields.h"

namespace platform {

class ComponentRegistry;
class Engine;
class StateHasher;

uint64_t HashEngineState(Engine& engine);
void HashObject(const ComponentRegistry& registry, const SceneObject& object, StateHasher& hasher);

template <typename M>
void HashMember(const M& member, StateHasher& hasher)
{
    detail::FieldCodec<M>::Hash(member, hasher);
}

} // namespace platform
