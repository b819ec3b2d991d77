#include "physics/Collider.h"

#include "core/Fields.h"

#include <algorithm>
#include <glm/common.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "physics/PhysicsWorld.h"

namespace platform {

void Collider::OnCreated()
{
    _membership.Take<&PhysicsWorld::AddCollider, &PhysicsWorld::RemoveCollider>(GetWorld().Services().physics);
}

void Collider::OnBecameEnabled()
{
    _membership.Join(*this);
}

void Collider::OnBecameDisabled()
{
    _membership.Leave();
}

ColliderPose Collider::Pose() const
{
    // One walk up the parents: each level's local transform applied to the point in turn is
    // exactly what the object's matrices do, without building them.
    glm::vec3 point = center;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        point = o->LocalPosition() + o->LocalRotation() * (o->LocalScale() * point);
        rotation = o->LocalRotation() * rotation;
        scale *= o->LocalScale();
    }
    ColliderPose pose;
    pose.center = point;
    pose.rotation = glm::normalize(rotation);
    pose.scale = glm::abs(scale);
    pose.largestScale = std::max({pose.scale.x, pose.scale.y, pose.scale.z});
    return pose;
}

void Collider::DescribeFields(FieldList<Collider>& fields)
{
    fields
        .Add("isTrigger", &Collider::isTrigger)
        .Add("center", &Collider::center);
}

} // namespace platform
