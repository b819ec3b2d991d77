#pragma once
// A pool of copies of one template.
//   Pool - idle copies are switched off and stacked; Get switches one on (or makes a new one),
//          Return switches it off again. Every copy carries a PoolableElement naming this pool.
//
// Lists: every copy is in AllItems (creation order) and in exactly one of ActiveItems (handed
// out, in hand-out order) and InactiveItems (idle, switched off; the last is handed out next).
// A copy destroyed by other means is dropped from the lists when the pool comes across it.
// Copies are named Pooled_<template>_<n>, n counting every copy the pool has made, so no name
// is given twice.

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "framework/pooling/IPool.h"

namespace Tovrin::Pooling {

class Pool final : public platform::ComponentOf<Pool>, public IPool {
public:
    using Items = std::vector<platform::Ref<platform::SceneObject>>;

    // --- Configuration (read when the component is created, or set by Create) ---
    platform::Ref<platform::SceneObject> _prefab; // the template copied
    int _initialCount = 0;                        // copies prepared in advance

    // A new root object named `sceneObjectName` with a pool of `initialCount` idle copies.
    static Pool* Create(platform::SceneObject& prefab, int initialCount = 4, std::string sceneObjectName = "Pool");

    platform::SceneObject* Prefab() const { return _prefab.Get(); }
    const Items& AllItems() const { return _allItemsList; }
    const Items& ActiveItems() const { return _activeItemsList; }
    const Items& InactiveItems() const { return _inactiveItemsList; }

    // --- Operations (IPool) ---
    using IPool::Get;
    // Switches the copy on, then calls CallOnActivated on the IPoolControl components of the
    // copy's own object. Without a template and without an idle copy: logs an error, nullptr.
    platform::SceneObject* Get() override;
    // Switches the copy off, then calls CallOnDeactivated as Get calls CallOnActivated.
    bool Return(platform::SceneObject* go) override;
    void ReturnAll() override;
    // Returns the copy if it is handed out, then destroys it (at the end of the frame).
    bool Remove(platform::SceneObject* go) override;
    void RemoveAll() override;

protected:
    void OnCreated() override { PrepareCopies(); }

private:
    // Makes idle copies until there are _initialCount.
    void PrepareCopies();
    // A new copy under this pool, listed and switched to `active`; nullptr without a template.
    platform::SceneObject* MakeCopy(bool active);
    void LogNoTemplate(const char* consequence) const;
    // Forgets copies destroyed by other means.
    void DropDestroyed();

    Items _allItemsList;
    Items _activeItemsList;
    Items _inactiveItemsList;
    int _copiesMade = 0; // ever, removed and destroyed ones included: names the next copy
};

} // namespace Tovrin::Pooling
