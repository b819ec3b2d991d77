/*
 * Turns the box into eight world-space corners and keeps the obstacle registered with its world's
 * navigation system while enabled, through the add and remove calls bound in OnCreated.
 */
#include "nav/NavMeshObstacle.h"

#include "core/Fields.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "nav/NavSystem.h"

namespace platform {

std::array<glm::vec3, 8> NavMeshObstacle::WorldCorners() const
{
    // Without abs a negative side would swap the corners that the index bits name.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The matrix up the parents once, not once per corner.
    const glm::mat4 toWorld = Owner().LocalToWorld();
    std::array<glm::vec3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Corner 5 is binary 101, so its signs are (1, -1, 1).
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = glm::vec3(toWorld * glm::vec4(center + sign * half, 1.0f));
    }
    return corners;
}

void NavMeshObstacle::OnCreated()
{
    _membership.Take<&NavSystem::AddObstacle, &NavSystem::RemoveObstacle>(GetWorld().Services().nav);
}

void NavMeshObstacle::OnBecameEnabled()
{
    _membership.Join(*this);
}

void NavMeshObstacle::OnBecameDisabled()
{
    _membership.Leave();
}

void NavMeshObstacle::DescribeFields(FieldList<NavMeshObstacle>& fields)
{
    fields
        .Add("center", &NavMeshObstacle::center)
        .Add("size", &NavMeshObstacle::size);
}

} // namespace platform
