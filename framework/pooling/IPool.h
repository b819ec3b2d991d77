#pragma once
// The contract of a pool of scene objects.
//   IPool - hands out copies of one template and takes them back

#include "core/SceneObject.h"

namespace Tovrin::Pooling {

class IPool {
public:
    virtual ~IPool() = default;

    // A copy switched on: an idle one, else a new one; nullptr when none can be made.
    virtual platform::SceneObject* Get() = 0;
    // Get(), then the copy's first component of type T (nullptr when it has none).
    template <typename T>
    T* Get()
    {
        platform::SceneObject* copy = Get();
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Switches a handed-out copy off; false when `go` is not one of this pool's handed-out copies.
    virtual bool Return(platform::SceneObject* go) = 0;
    virtual void ReturnAll() = 0;
    // Takes a copy out for good and destroys it; false when `go` is not a copy of this pool.
    virtual bool Remove(platform::SceneObject* go) = 0;
    virtual void RemoveAll() = 0;
};

} // namespace Tovrin::Pooling
