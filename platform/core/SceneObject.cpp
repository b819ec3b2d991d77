/*
 * Implements a tree of nodes that store only local position, rotation and scale and derive their
 * world pose through their parents. World setters convert into the parent's space and then use the
 * local setters, which mark the cached matrices stale. Changes of parent, activity and components
 * are handed to the World. Path and Root stop below a holder, whereas pose calculations include
 * it.
 */
#include "core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <fmt/format.h>

#include "core/World.h"
#include "log/Log.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const
{
    return _parent && !_parent->_isHolder ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A destroyed object still records the flag, but the world is no longer told.
    if (!_destroyed) _world->UpdateActivity(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    // Moving an object under itself or its own descendant would make a cycle, and the walks up the
    // parents would never end.
    if (parent == _parent || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // Mid-destruction (a hook of the dying subtree): a moved object would outlive its memory.
    if (_destroyed || (parent && parent->_destroyed)) {
        _world->GetLog().Warning(fmt::format("'{}' was not moved: it or its new parent is being destroyed.", Path()));
        return;
    }
    // The world pose depends on the old parent, so it has to be read before Reparent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    _world->Reparent(*this, parent);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // _parent is the new parent by now. A world scale of 6 under a parent scale of 2 becomes a
        // local 3; an axis where the parent has 0 keeps the world value and avoids the division.
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // Comes last, so that the world handles any change of activity with the final pose in place.
    _world->UpdateActivity(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (SceneObject* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

SceneObject& SceneObject::Root()
{
    SceneObject* o = this;
    while (o->_parent && !o->_parent->_isHolder) o = o->_parent;
    return *o;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const
{
    // Starts at the parent, so an object is not its own descendant.
    for (const SceneObject* o = _parent; o; o = o->_parent) {
        if (o == &other) return true;
    }
    return false;
}

glm::mat4 SceneObject::LocalMatrix() const
{
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // 5,0,0, the point 1,0,0 ends at 7,0,0.
    return glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
           glm::scale(glm::mat4(1.0f), _localScale);
}

glm::mat4 SceneObject::LocalToWorld() const
{
    if (_worldStale) {
        _localToWorld = _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        _worldStale = false;
    }
    return _localToWorld;
}

void SceneObject::MarkWorldStale()
{
    if (_worldStale) return;
    _worldStale = true;
    for (SceneObject* child : _children) child->MarkWorldStale();
}

glm::vec3 SceneObject::Position() const
{
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat SceneObject::Rotation() const
{
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

glm::vec3 SceneObject::LossyScale() const
{
    // Multiplies axis by axis and leaves rotation out, so it is not exact for a rotated child of
    // an unevenly scaled parent.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(const glm::vec3& position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(const glm::quat& rotation)
{
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // in the stored quaternion.
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const
{
    // The matrix has an inverse only while no scale along the chain of parents is zero on an axis.
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 SceneObject::TransformDirection(const glm::vec3& local) const
{
    // Uses rotation alone, so position and scale have no effect and a unit vector keeps its
    // length.
    return Rotation() * local;
}

glm::vec3 SceneObject::Forward() const { return TransformDirection({0.0f, 0.0f, 1.0f}); }
glm::vec3 SceneObject::Right() const { return TransformDirection({1.0f, 0.0f, 0.0f}); }
glm::vec3 SceneObject::Up() const { return TransformDirection({0.0f, 1.0f, 0.0f}); }

void SceneObject::MarkPersistent()
{
    // The flag lives on the root, so an object moved under another root follows that root's flag.
    Root()._persistent = true;
}

bool SceneObject::IsPersistent() const
{
    return const_cast<SceneObject*>(this)->Root()._persistent;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    _world->AttachComponent(*this, std::move(component));
}

} // namespace platform
