#pragma once
// What an object of a CustomPool knows about its pool.
//   ICustomPoolable        - the object's side: its pool, whether it is handed out, going back
//   ICustomPoolableControl - what the pool sets on the object
//   CustomPooledObject     - the component that implements both; derive an effect's own
//                            component from it (ComponentOf<Effect, CustomPooledObject>) and the
//                            pool hands out that one

#include "core/Component.h"
#include "core/Object.h"

namespace Sendrik::Pooling {

class CustomPool;

class ICustomPoolable {
public:
    virtual ~ICustomPoolable() = default;
    virtual CustomPool* Pool() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Return() = 0;
};

class ICustomPoolableControl {
public:
    virtual ~ICustomPoolableControl() = default;
    virtual CustomPool* Pool() const = 0;
    virtual void SetPool(CustomPool* pool) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool isActive) = 0;
};

class CustomPooledObject : public platform::ComponentOf<CustomPooledObject>,
                           public ICustomPoolable,
                           public ICustomPoolableControl {
public:
    // The owning pool; nullptr once that pool is gone.
    CustomPool* Pool() const override;
    void SetPool(CustomPool* pool) override;
    // True while the object is handed out.
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool isActive) override { _isActive = isActive; }

    // Back to the pool; nothing without a pool or when not handed out.
    void Return() override;

private:
    platform::Ref<CustomPool> _pool;
    bool _isActive = false;
};

} // namespace Sendrik::Pooling
