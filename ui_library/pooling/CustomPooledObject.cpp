/*
 * Keeps the link to the pool and sends Return through it, so lists and flag change together.
 */
#include "ui_library/pooling/CustomPooledObject.h"

#include "ui_library/pooling/CustomPool.h"

namespace Sendrik::Pooling {

CustomPool* CustomPooledObject::Pool() const
{
    return _pool.Get();
}

void CustomPooledObject::SetPool(CustomPool* pool)
{
    _pool = pool;
}

void CustomPooledObject::Return()
{
    if (CustomPool* pool = Pool()) pool->Return(this);
}

} // namespace Sendrik::Pooling
