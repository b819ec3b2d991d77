/*
 * Works out a level rectangle from its object's position, heading and size, and keeps the surface
 * registered with its world's navigation system while enabled, through the calls bound in
 * OnCreated.
 */
#include "nav/NavMeshSurface.h"

#include "core/Fields.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "nav/NavSystem.h"

namespace platform {

std::array<glm::vec3, 4> NavMeshSurface::WorldCorners() const
{
    const SceneObject& owner = Owner();
    // Only the turn about y counts: the floor stays level whatever the object's tilt.
    glm::vec3 axis = owner.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    axis.y = 0.0f;
    // With the x axis almost vertical, too little is left to normalise; the z axis, at right
    // angles to it, is then nearly level.
    if (glm::dot(axis, axis) < 1e-8f) {
        axis = owner.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        axis = glm::vec3(axis.z, 0.0f, -axis.x); // the right of a level forward
    }
    // Flattening shortens a tilted axis (to 0.5 at 60 degrees), which would shrink the floor.
    axis = glm::normalize(axis);
    const glm::vec3 right = axis * (size.x * 0.5f);
    // Unturned and 10 by 10, right is (5, 0, 0) and forward (0, 0, 5).
    const glm::vec3 forward = glm::vec3(-axis.z, 0.0f, axis.x) * (size.y * 0.5f);
    const glm::vec3 c = owner.Position();
    return {c - right - forward, c + right - forward, c + right + forward, c - right + forward};
}

void NavMeshSurface::OnCreated()
{
    _membership.Take<&NavSystem::AddSurface, &NavSystem::RemoveSurface>(GetWorld().Services().nav);
}

void NavMeshSurface::OnBecameEnabled()
{
    _membership.Join(*this);
}

void NavMeshSurface::OnBecameDisabled()
{
    _membership.Leave();
}

void NavMeshSurface::DescribeFields(FieldList<NavMeshSurface>& fields)
{
    fields
        .Add("size", &NavMeshSurface::size)
        .Add("areaType", &NavMeshSurface::areaType);
}

} // namespace platform
