/*
 * Assembles a model as a tree of scene objects and changes the whole tree at once. AddModelPart
 * goes through AddModelNode, so each part is a node with a scale, a rotation and one MeshRenderer
 * added. SetModelStatic and SetModelLayer walk the finished tree with Visit, so they reach only
 * the objects that exist when they are called.
 */
#include "render/ModelBuilder.h"

#include <utility>

#include "core/SceneObject.h"
#include "core/World.h"
#include "render/MeshRenderer.h"

namespace platform {

namespace {

// Depth first, the object before its children; the root itself is visited too.
template <typename F>
void Visit(SceneObject& object, const F& visit)
{
    visit(object);
    for (SceneObject* child : object.Children()) Visit(*child, visit);
}

} // namespace

SceneObject& AddModelNode(World& world, SceneObject* parent, std::string name, glm::vec3 position)
{
    SceneObject& node = *world.CreateObject(std::move(name), parent);
    node.SetLocalPosition(position);
    return node;
}

MeshRenderer& AddModelPart(World& world, SceneObject& parent, std::string name, MeshKind mesh, glm::vec3 position,
                           glm::vec3 size, glm::vec4 color, glm::quat rotation)
{
    SceneObject& object = AddModelNode(world, &parent, std::move(name), position);
    object.SetLocalScale(size);
    object.SetLocalRotation(rotation);
    MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return renderer;
}

void CastShadow(MeshRenderer& part, float radius)
{
    part.castsShadow = true;
    part.shadowRadius = radius;
}

// Scales r, g and b only: 0.8 on (0.5, 0.5, 0.5, 1) gives (0.4, 0.4, 0.4, 1).
glm::vec4 Shade(glm::vec4 color, float factor)
{
    return {glm::vec3(color) * factor, color.a};
}

glm::quat AboutX(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

glm::quat AboutY(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void SetModelStatic(SceneObject& model, bool isStatic)
{
    Visit(model, [isStatic](SceneObject& object) {
        for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) {
            renderer->isStatic = isStatic;
            // The batch reads isStatic when it is built, so the mark follows the change.
            renderer->MarkDirty();
        }
    });
}

void SetModelLayer(SceneObject& model, int layer)
{
    Visit(model, [layer](SceneObject& object) { object.SetLayer(layer); });
}

} // namespace platform
