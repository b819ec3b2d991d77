#pragma once
// Walkable floor for the navigation mesh.
//   NavMeshSurface - a flat rectangle, size.x by size.y metres, centred on its object at the
//                    object's height and turned with the object about the vertical axis
//
// Every enabled surface goes into one mesh (NavSystem.h); switching one on or off rebuilds the
// tiles it reaches (every tile when it is lower or higher than any other surface).
// Changing an enabled surface's size, area type or place shows after NavSystem::MarkDirty.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"

namespace platform {

class NavSystem;

class NavMeshSurface : public ComponentOf<NavMeshSurface> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<NavMeshSurface>& fields);

    // --- Configuration ---
    glm::vec2 size{10.0f, 10.0f}; // metres along the object's x and z; its scale is not applied
    int areaType = 0;             // 0: walkable; 1 .. 62: further types, kept on the mesh's polygons

    // --- Operations ---
    // The rectangle's corners in world space, in order around it, all at the object's height.
    std::array<glm::vec3, 4> WorldCorners() const;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    SystemMembership<NavSystem, NavMeshSurface> _membership; // in its world's navigation while enabled
};

} // namespace platform
