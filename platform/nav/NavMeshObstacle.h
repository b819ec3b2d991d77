#pragma once
// A solid box the navigation mesh is cut around.
//   NavMeshObstacle - a box (center, size) in its object's space, moved, turned and scaled with
//                     the object; no floor stays under it and agents walk around it
//
// Switching an obstacle on or off rebuilds the mesh tiles it reaches (NavSystem.h); agents whose
// ways cross them plan again.
// Changing an enabled obstacle's box or place shows after NavSystem::MarkDirty.

#include <array>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"

namespace platform {

class NavSystem;

class NavMeshObstacle : public ComponentOf<NavMeshObstacle> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<NavMeshObstacle>& fields);

    // --- Configuration ---
    glm::vec3 center{0.0f}; // metres, in the object's space
    glm::vec3 size{1.0f};   // metres, in the object's space (a negative side counts as positive)

    // --- Operations ---
    // The box's corners in world space: corner i at +x when (i & 1), +y when (i & 2), +z when (i & 4).
    std::array<glm::vec3, 8> WorldCorners() const;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    SystemMembership<NavSystem, NavMeshObstacle> _membership; // in its world's navigation while enabled
};

} // namespace platform
