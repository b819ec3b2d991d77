#pragma once
// A simple pool of one template that hands out its pooled component.
//   CustomPool - prepares idle copies on its first frame; Get places an object (world pose, or
//                local pose under a new parent) and then switches it on; Return switches it off
//                and leaves it where it is
//
// Lists: a copy is in ActiveObjects (handed out, IsActive true, on) or InactiveObjects (idle,
// IsActive false, off; the last is handed out next). An object destroyed by other means (with
// the parent it was placed under) is dropped when the pool comes across it.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "ui_library/pooling/CustomPooledObject.h"

namespace Sendrik::Pooling {

class CustomPool final : public platform::ComponentOf<CustomPool> {
public:
    using Objects = std::vector<platform::Ref<CustomPooledObject>>;

    // --- Configuration ---
    platform::Ref<platform::SceneObject> _prefab; // the template
    int _preinstantiatedObjects = 4;              // copies prepared on the first frame

    platform::SceneObject* Prefab() const { return _prefab.Get(); }
    const Objects& ActiveObjects() const { return _activeObjects; }
    const Objects& InactiveObjects() const { return _inactiveObjects; }

    // --- Operations ---
    // Each takes an object (an idle one, else a new one), places it, then switches it on.
    // Without a template and without an idle object: logs an error, nullptr.
    CustomPooledObject* Get();
    // World position.
    CustomPooledObject* Get(const glm::vec3& position);
    // World position and rotation.
    CustomPooledObject* Get(const glm::vec3& position, const glm::quat& rotation);
    // A child of `parent` (a root for nullptr) at that local position and rotation; its local
    // scale is kept.
    CustomPooledObject* Get(const glm::vec3& position, const glm::quat& rotation, platform::SceneObject* parent);
    // The same, then the object's first component of type T (nullptr when it has none).
    template <typename T>
    T* Get()
    {
        return FirstComponent<T>(Get());
    }
    template <typename T>
    T* Get(const glm::vec3& position)
    {
        return FirstComponent<T>(Get(position));
    }
    template <typename T>
    T* Get(const glm::vec3& position, const glm::quat& rotation)
    {
        return FirstComponent<T>(Get(position, rotation));
    }
    template <typename T>
    T* Get(const glm::vec3& position, const glm::quat& rotation, platform::SceneObject* parent)
    {
        return FirstComponent<T>(Get(position, rotation, parent));
    }
    // Switches a handed-out object off where it is; an object not handed out is ignored.
    void Return(CustomPooledObject* activeObject);
    void ReturnAll();

protected:
    void OnFirstFrame() override;

private:
    template <typename T>
    static T* FirstComponent(CustomPooledObject* object)
    {
        return object ? object->Owner().GetComponent<T>() : nullptr;
    }
    // A new copy under the pool with its pooled component (added if the template has none).
    CustomPooledObject* InstantiatePrefab();
    // An idle object or a new one, listed as handed out but not yet switched on.
    CustomPooledObject* GetObject();
    CustomPooledObject* SwitchOn(CustomPooledObject* object);
    void DropDestroyed();

    Objects _activeObjects;
    Objects _inactiveObjects;
};

} // namespace Sendrik::Pooling
