/*
 * Connects a scene object's mesh settings to the render system. The membership is given its system
 * on creation, joined on enabling and left on disabling, and changes that touch static content are
 * reported through it.
 */
#include "render/MeshRenderer.h"

#include "core/Fields.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "core/World.h"
#include "render/RenderSystem.h"

namespace platform {

namespace {
// A blob a little wider than the shape reads as its contact shadow.
constexpr float kShadowSpread = 1.1f;
} // namespace

void MeshRenderer::MarkDirty()
{
    RenderSystem* render = _membership.Get();
    // Checks the batch flag too, so a renderer whose isStatic was just turned off still reports
    // the change while a batch holds it.
    if (render && (isStatic || _inStaticBatch)) render->MarkStaticChanged();
}

float MeshRenderer::ShadowRadius() const
{
    if (shadowRadius > 0.0f) return shadowRadius;
    const glm::vec3 scale = Owner().LossyScale();
    // Half the wider ground extent, plus the spread: scale 2 by 3 gives 0.5 * 1.1 * 3 = 1.65.
    // Mirrored objects have negative scales, hence the absolute values.
    return 0.5f * kShadowSpread * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

void MeshRenderer::OnCreated()
{
    _membership.Take<&RenderSystem::AddMeshRenderer, &RenderSystem::RemoveMeshRenderer>(GetWorld().Services().render);
}

void MeshRenderer::OnBecameEnabled()
{
    _inStaticBatch = false; // a copy of a batched renderer is in no batch yet
    _membership.Join(*this);
}

void MeshRenderer::OnBecameDisabled()
{
    _membership.Leave();
    _inStaticBatch = false;
}

void MeshRenderer::DescribeFields(FieldList<MeshRenderer>& fields)
{
    fields
        .Add("mesh", &MeshRenderer::mesh)
        .Add("color", &MeshRenderer::color)
        .Add("castsShadow", &MeshRenderer::castsShadow)
        .Add("shadowRadius", &MeshRenderer::shadowRadius)
        .Add("isStatic", &MeshRenderer::isStatic)
        .Add("hideBeyond", &MeshRenderer::hideBeyond);
}

} // namespace platform
