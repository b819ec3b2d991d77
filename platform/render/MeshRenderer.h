#pragma once
// A component that shows one low-poly mesh at its scene object.
//   MeshRenderer - mesh kind, colour, blob shadow, static batching, material float properties,
//                  the distance beyond which a small detail is left out
//
// The mesh is drawn with the object's world transform (its scale is its size: meshes are unit
// sized, Mesh.h) by every camera whose culling mask holds the object's layer. It is known to the
// engine's RenderSystem while it is active and enabled, as cameras are.
//
// Static renderers. A renderer with isStatic set is drawn from a batch the renderer caches: its
// transform, colour, material and layer are read when the batch is built, which happens when a
// static renderer comes or goes, when isStatic changes, or when one is marked dirty. Move or
// recolour a static renderer, then call MarkDirty() for it to show.
//
// What a camera does not see is not drawn, and a moving mesh small on screen is drawn with fewer
// facets (Visibility.h): moving renderers are judged one by one every frame, static ones by the
// square of ground their batch puts them in (Renderer.h), always in full detail.
//
// Meshes are opaque: the colour's alpha is not used.

#include <glm/vec4.hpp>
#include <memory>

#include "core/Component.h"
#include "core/SystemMembership.h"
#include "render/Mesh.h"
#include "ui/Material.h"

namespace platform {

class RenderSystem;

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<MeshRenderer>& fields);

    // --- Configuration ---
    MeshKind mesh = MeshKind::Box;
    glm::vec4 color{1.0f};        // r, g, b, each 0..1 (alpha unused)
    bool castsShadow = false;     // a soft blob shadow on the ground (y = 0) under the object
    float shadowRadius = 0.0f;    // metres; 0: from the object's size across x and z
    bool isStatic = false;        // drawn from a cached batch (see above)
    // Metres from the camera beyond which a moving renderer is not drawn (a figure's eyes, too
    // small to see from afar); 0: drawn at any distance.
    float hideBeyond = 0.0f;
    // Read by the shader: "_GrayscaleAmount" 0 (full colour) to 1 (grey). Copies share it, as
    // graphics do; give one its own copy to change it alone. None reads as all properties 0.
    std::shared_ptr<Material> material = std::make_shared<Material>();

    // --- Operations ---
    // A static renderer's batch is built again before the next frame is drawn.
    void MarkDirty();
    // The blob's radius in metres: shadowRadius, or half the larger of the object's x and z size.
    float ShadowRadius() const;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    friend class Renderer;
    friend class RenderSystem;

    bool _inStaticBatch = false; // set by the renderer that batched it
    SystemMembership<RenderSystem, MeshRenderer> _membership; // its world's render, taken when created
};

} // namespace platform
