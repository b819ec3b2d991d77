/*
 * Builds one pool per configured template and routes requests to it through a map keyed by the
 * text of the template's ITypedElement. Get and GetPrefab start from a type name and log a warning
 * when no live pool answers. Return and Remove start from an object, read the type from the object
 * itself and give false without logging. The map is filled only in OnCreated, so before that, or
 * after a refusal there, look-ups find nothing.
 */
#include "framework/pooling/PoolsManager.h"

#include <fmt/format.h>

#include "core/World.h"
#include "framework/pooling/ITypedElement.h"
#include "log/Log.h"

namespace Tovrin::Pooling {

void PoolsManager::OnCreated()
{
    platform::Log& log = GetWorld().GetLog();
    if (!Owner().Children().empty()) {
        SetEnabled(false);
        log.Error(fmt::format("Remove all children from this game object: {}", Owner().Name()));
        return;
    }
    for (const auto& entry : _sceneObjectsForPooling) {
        platform::SceneObject* prefab = entry.Get();
        // An empty slot in the configured list is skipped without a message.
        if (!prefab) continue;
        const std::string& name = prefab->Name();
        if (_pools.contains(name)) {
            log.Error(fmt::format("SceneObject duplicate detected '{}'", name));
            continue;
        }
        // The type is read before the pool is made: a pool nobody can reach would only hold
        // copies that never get used.
        const auto* typed = prefab->GetComponent<ITypedElement>();
        std::string type = typed ? typed->TypeAsString() : std::string();
        if (!typed || _pools.contains(type)) {
            log.Error(fmt::format("No type found on prefab '{}'", name));
            continue;
        }
        _pools.emplace(std::move(type), Pool::Create(*prefab, _initialCountPerType, "Pool"));
    }
}

std::vector<std::string> PoolsManager::AvailableTypes() const
{
    std::vector<std::string> types;
    types.reserve(_pools.size());
    for (const auto& [type, pool] : _pools) types.push_back(type);
    return types;
}

platform::SceneObject* PoolsManager::Get(std::string_view typeAsString)
{
    Pool* pool = PoolForGet(typeAsString);
    return pool ? pool->Get() : nullptr;
}

platform::SceneObject* PoolsManager::GetPrefab(std::string_view typeAsString) const
{
    Pool* pool = PoolForGet(typeAsString);
    return pool ? pool->Prefab() : nullptr;
}

bool PoolsManager::Remove(platform::SceneObject* go)
{
    Pool* pool = PoolOf(go);
    return pool && pool->Remove(go);
}

void PoolsManager::RemoveAll()
{
    for (const auto& [type, pool] : _pools) {
        // A key stays in the map after its pool is destroyed, so the reference is tested before
        // use.
        if (pool) pool->RemoveAll();
    }
}

bool PoolsManager::Return(platform::SceneObject* go)
{
    Pool* pool = PoolOf(go);
    return pool && pool->Return(go);
}

void PoolsManager::ReturnAll()
{
    for (const auto& [type, pool] : _pools) {
        if (pool) pool->ReturnAll();
    }
}

Pool* PoolsManager::FindPool(std::string_view typeAsString) const
{
    // The map's transparent comparison accepts the view directly, with no temporary string built
    // for the search.
    const auto found = _pools.find(typeAsString);
    return found == _pools.end() ? nullptr : found->second.Get();
}

Pool* PoolsManager::PoolOf(const platform::SceneObject* go) const
{
    // The type only picks the pool; that pool then checks its own lists. Passing the template
    // itself to Return therefore finds the pool but still gives false.
    const auto* typed = go ? go->GetComponent<ITypedElement>() : nullptr;
    return typed ? FindPool(typed->TypeAsString()) : nullptr;
}

Pool* PoolsManager::PoolForGet(std::string_view typeAsString) const
{
    Pool* pool = FindPool(typeAsString);
    if (!pool) {
        GetWorld().GetLog().Warning(
            fmt::format("Tovrin -> Pooling -> PoolsManager -> No pool for type '{}'.", typeAsString));
    }
    return pool;
}

} // namespace Tovrin::Pooling
