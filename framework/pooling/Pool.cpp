/*
 * Keeps three lists of weak references in step while copies move between idle and handed out. Get
 * takes the last idle copy, or makes one when none is left; Return moves a copy back, and Remove
 * takes it off the lists before destroying it. The lists change first, then the object is
 * switched, then its IPoolControl components are told, so code run by a switch or a notification
 * finds the copy already in its new place. Copies destroyed elsewhere leave dead references, which
 * DropDestroyed sweeps out.
 */
#include "framework/pooling/Pool.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/World.h"
#include "framework/pooling/PoolableElement.h"
#include "log/Log.h"

namespace Tovrin::Pooling {

namespace {

using Items = Pool::Items;

// Erases `go` from `items`; false when it was not there.
bool Erase(Items& items, const platform::SceneObject* go)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.Get() == go; });
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

void DropDead(Items& items)
{
    std::erase_if(items, [](const auto& item) { return !item; });
}

} // namespace

Pool* Pool::Create(platform::SceneObject& prefab, int initialCount, std::string sceneObjectName)
{
    platform::SceneObject* object = prefab.GetWorld().CreateObject(std::move(sceneObjectName));
    Pool* pool = object->AddComponent<Pool>(); // its own preparation finds a count of 0
    pool->_prefab = &prefab;
    pool->_initialCount = initialCount;
    // Must follow both assignments: the run during AddComponent saw a count of 0 and made nothing,
    // so this one makes all the copies.
    pool->PrepareCopies();
    return pool;
}

void Pool::PrepareCopies()
{
    const int missing = _initialCount - static_cast<int>(_allItemsList.size());
    // Checked before the template, so a pool with a count of 0 and no template, as Create has for
    // a moment, logs no error.
    if (missing <= 0) return;
    if (!_prefab) {
        LogNoTemplate("no copies were prepared");
        return;
    }
    for (int i = 0; i < missing; ++i) MakeCopy(false);
}

platform::SceneObject* Pool::MakeCopy(bool active)
{
    platform::SceneObject* prefab = _prefab.Get();
    if (!prefab) return nullptr;
    platform::InstantiateOptions options;
    options.parent = &Owner();
    platform::SceneObject* copy = GetWorld().Instantiate(*prefab, options);
    // Numbered by copies made so far, not by copies still listed: once one is gone, the list's
    // size is the number of a copy still live.
    copy->SetName(fmt::format("Pooled_{}_{}", prefab->Name(), _copiesMade++));
    // A template may carry its element already (so its components can refer to it); a second
    // one would leave the first not knowing the pool.
    PoolableElement* element = copy->GetComponent<PoolableElement>();
    if (!element) element = copy->AddComponent<PoolableElement>();
    element->SetPool(this);
    _allItemsList.emplace_back(copy);
    (active ? _activeItemsList : _inactiveItemsList).emplace_back(copy);
    if (copy->ActiveSelf() != active) copy->SetActive(active);
    return copy;
}

platform::SceneObject* Pool::Get()
{
    // Only the end of the list matters here; a dead reference deeper down can wait until it
    // becomes the last one.
    if (!_inactiveItemsList.empty() && !_inactiveItemsList.back()) DropDestroyed();
    platform::SceneObject* copy = nullptr;
    if (!_inactiveItemsList.empty()) {
        copy = _inactiveItemsList.back().Get();
        _inactiveItemsList.pop_back();
        _activeItemsList.emplace_back(copy);
        copy->SetActive(true);
    } else {
        copy = MakeCopy(true);
        if (!copy) {
            LogNoTemplate("Get hands out nothing");
            return nullptr;
        }
    }
    for (IPoolControl* control : copy->GetComponents<IPoolControl>()) control->CallOnActivated();
    return copy;
}

bool Pool::Return(platform::SceneObject* go)
{
    // Only handed-out copies pass, so returning the same copy twice gives false and raises no
    // second notification.
    if (!go || !Erase(_activeItemsList, go)) return false;
    _inactiveItemsList.emplace_back(go);
    go->SetActive(false);
    for (IPoolControl* control : go->GetComponents<IPoolControl>()) control->CallOnDeactivated();
    return true;
}

void Pool::ReturnAll()
{
    DropDestroyed();
    // Walks a snapshot, because Return erases from _activeItemsList and the components it notifies
    // may change the lists too.
    const Items handedOut = _activeItemsList;
    for (const auto& item : handedOut) {
        if (platform::SceneObject* go = item.Get()) Return(go);
    }
}

bool Pool::Remove(platform::SceneObject* go)
{
    if (!go || !Erase(_allItemsList, go)) return false;
    // Tells the components of a handed-out copy that it is going; an idle one is not touched. As
    // the copy has already left _allItemsList, a Remove called from those components returns false
    // and cannot destroy it twice.
    Return(go);
    Erase(_inactiveItemsList, go);
    GetWorld().Destroy(go);
    return true;
}

void Pool::RemoveAll()
{
    DropDestroyed();
    const Items copies = _allItemsList;
    for (const auto& item : copies) {
        if (platform::SceneObject* go = item.Get()) Remove(go);
    }
}

void Pool::DropDestroyed()
{
    DropDead(_allItemsList);
    DropDead(_activeItemsList);
    DropDead(_inactiveItemsList);
}

void Pool::LogNoTemplate(const char* consequence) const
{
    GetWorld().GetLog().Error(
        fmt::format("Tovrin -> Pooling -> Pool -> '{}' has no template to copy; {}.", Owner().Path(), consequence));
}

} // namespace Tovrin::Pooling
