/*
 * Moves copies of a template between a handed-out list and an idle list, creating one only when no
 * idle copy remains. Every Get runs in three steps: GetObject picks and lists the copy, the
 * overload places it, and SwitchOn activates it. Return reverses the listing and switches the copy
 * off. The lists hold references that turn null when an object is destroyed, so they are pruned
 * along the way.
 */
#include "ui_library/pooling/CustomPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/World.h"
#include "log/Log.h"

namespace Sendrik::Pooling {

void CustomPool::OnFirstFrame()
{
    for (int i = 0; i < _preinstantiatedObjects; ++i) {
        CustomPooledObject* object = InstantiatePrefab();
        if (!object) return; // logged once; there is nothing to copy
        // Goes off before it is listed, since the idle list holds switched-off objects.
        object->Owner().SetActive(false);
        _inactiveObjects.emplace_back(object);
    }
}

CustomPooledObject* CustomPool::InstantiatePrefab()
{
    platform::SceneObject* prefab = _prefab.Get();
    if (!prefab) {
        GetWorld().GetLog().Error(fmt::format(
            "Sendrik -> Pooling -> CustomPool -> '{}' has no template to copy; nothing is handed out.", Owner().Path()));
        return nullptr;
    }
    platform::InstantiateOptions options;
    options.parent = &Owner();
    platform::SceneObject* copy = GetWorld().Instantiate(*prefab, options);
    CustomPooledObject* object = copy->GetComponent<CustomPooledObject>();
    // A component derived from CustomPooledObject on the template is used as it is; a plain one is
    // added only when none is found.
    if (!object) object = copy->AddComponent<CustomPooledObject>();
    object->SetPool(this);
    object->SetIsActive(false);
    return object;
}

CustomPooledObject* CustomPool::GetObject()
{
    // Checks just the last entry, the one about to be handed out. Dead entries deeper in the list
    // stay until one reaches the end or ReturnAll prunes them.
    if (!_inactiveObjects.empty() && !_inactiveObjects.back()) DropDestroyed();
    CustomPooledObject* object = nullptr;
    if (_inactiveObjects.empty()) {
        object = InstantiatePrefab();
        if (!object) return nullptr;
    } else {
        object = _inactiveObjects.back().Get();
        _inactiveObjects.pop_back();
    }
    _activeObjects.emplace_back(object);
    object->SetIsActive(true);
    return object;
}

CustomPooledObject* CustomPool::SwitchOn(CustomPooledObject* object)
{
    // Comes after placement in each Get, so the object is already in position when it goes on.
    if (object) object->Owner().SetActive(true);
    return object;
}

CustomPooledObject* CustomPool::Get()
{
    return SwitchOn(GetObject());
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position)
{
    CustomPooledObject* object = GetObject();
    if (object) object->Owner().SetPosition(position);
    return SwitchOn(object);
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position, const glm::quat& rotation)
{
    CustomPooledObject* object = GetObject();
    if (object) {
        object->Owner().SetPosition(position);
        object->Owner().SetRotation(rotation);
    }
    return SwitchOn(object);
}

CustomPooledObject* CustomPool::Get(const glm::vec3& position, const glm::quat& rotation, platform::SceneObject* parent)
{
    CustomPooledObject* object = GetObject();
    if (object) {
        platform::SceneObject& owner = object->Owner();
        // Reparenting precedes the local pose, because that pose is measured from the new parent.
        owner.SetParent(parent, false);
        owner.SetLocalPosition(position);
        owner.SetLocalRotation(rotation);
    }
    return SwitchOn(object);
}

void CustomPool::Return(CustomPooledObject* activeObject)
{
    if (!activeObject) return;
    const auto found = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                                    [&](const auto& object) { return object.Get() == activeObject; });
    // Also stops a second Return of the same object, which would otherwise list it as idle twice
    // and let two callers receive it.
    if (found == _activeObjects.end()) return;
    _activeObjects.erase(found);
    // Both lists are updated before the object goes off, so a Return made while it is being
    // switched off finds nothing to do.
    _inactiveObjects.emplace_back(activeObject);
    activeObject->Owner().SetActive(false);
    activeObject->SetIsActive(false);
}

void CustomPool::ReturnAll()
{
    DropDestroyed();
    // Iterates over a copy because Return erases from _activeObjects, which would invalidate the
    // loop's iterators.
    const Objects handedOut = _activeObjects;
    for (const auto& object : handedOut) {
        // Checked again on each turn, as an object may be destroyed while earlier ones are going
        // back.
        if (CustomPooledObject* live = object.Get()) Return(live);
    }
}

void CustomPool::DropDestroyed()
{
    std::erase_if(_activeObjects, [](const auto& object) { return !object; });
    std::erase_if(_inactiveObjects, [](const auto& object) { return !object; });
}

} // namespace Sendrik::Pooling
