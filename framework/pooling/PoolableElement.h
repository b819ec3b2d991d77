#pragma once
// What a pooled copy knows about its pool.
//   IPoolable       - the copy's side: activation events, going back to or out of its pool
//   IPoolControl    - what the pool calls on a copy's components as it hands it out or takes it back
//   PoolableElement - the component every pooled copy carries: both of the above

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "framework/pooling/IPool.h"

namespace Tovrin::Pooling {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Raised after the copy was switched on as it is handed out.
    virtual platform::Event<>& OnActivatedEvent() = 0;
    // Raised after the copy was switched off as it is taken back.
    virtual platform::Event<>& OnDeactivatedEvent() = 0;
    virtual bool Return() = 0;
    virtual bool Remove() = 0;
};

class IPoolControl {
public:
    virtual ~IPoolControl() = default;
    virtual void CallOnActivated() = 0;
    virtual void CallOnDeactivated() = 0;
};

class PoolableElement final : public platform::ComponentOf<PoolableElement>, public IPoolable, public IPoolControl {
public:
    // The owning pool; nullptr once that pool is gone. The pool must be an engine object.
    IPool* Pool() const { return _pool.Get(); }
    void SetPool(IPool* pool) { _pool = pool; }

    // --- Events ---
    platform::Event<>& OnActivatedEvent() override { return _onActivated; }
    platform::Event<>& OnDeactivatedEvent() override { return _onDeactivated; }

    // --- Operations ---
    // Back to the pool (switched off); false without a pool or when not handed out.
    bool Return() override;
    // Out of the pool for good (destroyed); false without a pool.
    bool Remove() override;
    void CallOnActivated() override { _onActivated.Raise(); }
    void CallOnDeactivated() override { _onDeactivated.Raise(); }

private:
    platform::Ref<IPool> _pool;
    platform::Event<> _onActivated;
    platform::Event<> _onDeactivated;
};

} // namespace Tovrin::Pooling
