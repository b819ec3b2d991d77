/*
 * Lets a pooled copy return or remove itself by passing its own object to its pool.
 */
#include "framework/pooling/PoolableElement.h"

#include "core/SceneObject.h"

namespace Tovrin::Pooling {

bool PoolableElement::Return()
{
    IPool* pool = Pool();
    return pool && pool->Return(&Owner());
}

bool PoolableElement::Remove()
{
    IPool* pool = Pool();
    return pool && pool->Remove(&Owner());
}

} // namespace Tovrin::Pooling
