/*
 * Walks an engine's state and feeds it, piece by piece, into one StateHasher whose final value
 * stands for the whole. HashEngineState adds the engine-wide values first, then each root through
 * HashTree, which calls HashComponent for components and itself for children. The order of the Add
 * calls is part of the result, so moving, adding or dropping one changes every hash and breaks
 * comparison with those recorded earlier.
 */
#include "engine/StateHash.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>

#include "core/ComponentRegistry.h"
#include "engine/Engine.h"
#include "hash/StateHasher.h"

namespace platform {

namespace {

// The registry's type of each component class, looked up once per hash rather than once per
// component (TypeOf walks the registry).
class TypeCache {
public:
    explicit TypeCache(const ComponentRegistry& registry) : _registry(registry) {}
    const ComponentType* Of(const Component& component)
    {
        const auto [at, added] = _types.try_emplace(std::type_index(typeid(component)), nullptr);
        // A null answer is stored as well, so a class the registry doesn't know is also looked up
        // just once.
        if (added) at->second = _registry.TypeOf(component);
        return at->second;
    }

private:
    const ComponentRegistry& _registry;
    std::unordered_map<std::type_index, const ComponentType*> _types;
};

void HashComponent(TypeCache& types, const Component& component, StateHasher& hasher)
{
    const ComponentType* type = types.Of(component);
    // A component without a registered type still adds its class name, enabled flag and HashState,
    // but no described fields.
    hasher.Add(type ? std::string_view(type->Name()) : std::string_view(typeid(component).name()));
    hasher.Add(component.Enabled());
    if (type) {
        for (const FieldDescription& member : type->Members()) {
            if (member.simulated) member.hash(component, hasher);
        }
    }
    component.HashState(hasher);
}

// Goes depth first, an object before its children. The component and child counts go in ahead of
// the items, so a child moved to another parent changes the hash even when the same objects follow
// in the same order.
void HashTree(TypeCache& types, const SceneObject& object, StateHasher& hasher)
{
    hasher.Add(object.Name());
    hasher.Add(object.ActiveSelf());
    hasher.Add(object.Layer());
    hasher.Add(object.LocalPosition());
    hasher.Add(object.LocalRotation());
    hasher.Add(object.LocalScale());
    hasher.Add(object.Components().size());
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed()) HashComponent(types, *component, hasher);
    }
    hasher.Add(object.Children().size());
    for (const SceneObject* child : object.Children()) HashTree(types, *child, hasher);
}

void HashPrefs(const PrefsStore& prefs, StateHasher& hasher)
{
    const auto entries = prefs.Snapshot();
    hasher.Add(entries.size());
    for (const auto& [key, value] : entries) {
        hasher.Add(key);
        // The alternative's index keeps values of different types apart: the hasher widens true
        // and the integer 1 to the same word.
        hasher.Add(value.index());
        std::visit([&hasher](const auto& v) { hasher.Add(v); }, value);
    }
}

} // namespace

void HashObject(const ComponentRegistry& registry, const SceneObject& object, StateHasher& hasher)
{
    TypeCache types(registry);
    HashTree(types, object, hasher);
}

uint64_t HashEngineState(Engine& engine)
{
    StateHasher hasher;
    const Time& time = engine.GetTime();
    hasher.Add(time.FrameCount());
    hasher.Add(time.GameTicks());
    hasher.Add(time.RealTicks());
    hasher.Add(time.TimeScale());
    World& world = engine.GetWorld();
    hasher.Add(world.ActiveSceneName());
    engine.GetRandom().HashState(hasher);
    engine.GetInput().HashState(hasher);
    HashPrefs(engine.Prefs(), hasher);
    hasher.Add(world.Roots().size());
    // One cache serves all the roots, so a class used across the world costs one registry lookup
    // per hash.
    TypeCache types(world.ComponentTypes());
    for (const SceneObject* root : world.Roots()) HashTree(types, *root, hasher);
    world.Routines().HashState(hasher);
    engine.GetTweens().HashState(hasher);
    return hasher.Value();
}

} // namespace platform
