#pragma once
// Scene objects: named nodes with a transform, children and components.
//   SceneObject - name, active flags, parent and ordered children, transform (GLM), render
//                 layer, persistence across scene loads, components and their look-ups
//
// The world matrix is cached: a change to an object's local transform or parent marks it and its
// descendants stale, and the next LocalToWorld computes it again from the parent's (also cached).
// Objects are used from the game's thread only, so the cache needs no lock.
//
// Objects are created, copied and destroyed through their World (World.h); destruction is
// carried out at the end of the frame.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace platform {

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the root, joined with '/'.
    std::string Path() const;

    // --- Activity ---
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    // --- Hierarchy ---
    SceneObject* Parent() const { return _parent; }
    // nullptr makes it a root. keepWorldPose keeps its world position, rotation and scale.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& Children() const { return _children; }
    SceneObject* FindChild(std::string_view name) const; // a direct child, inactive ones too
    SceneObject& Root();
    bool IsDescendantOf(const SceneObject& other) const;

    // --- Transform ---
    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p)
    {
        _localPosition = p;
        MarkWorldStale();
    }
    void SetLocalRotation(const glm::quat& r)
    {
        _localRotation = r;
        MarkWorldStale();
    }
    void SetLocalScale(const glm::vec3& s)
    {
        _localScale = s;
        MarkWorldStale();
    }
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 Forward() const; // +z
    glm::vec3 Right() const;   // +x
    glm::vec3 Up() const;      // +y

    // --- Layer and persistence ---
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Keeps the object's root across scene loads.
    void MarkPersistent();
    bool IsPersistent() const;

    // --- Components ---
    template <typename T, typename... A>
    T* AddComponent(A&&... args)
    {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Attaches a component made elsewhere (by a registry, from its type name).
    Component& AddComponent(std::unique_ptr<Component> component)
    {
        Component& raw = *component;
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T on this object (destroyed ones skipped).
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* match = dynamic_cast<T*>(c.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        ForEachComponent<T>([&](T& match) { found.push_back(&match); });
        return found;
    }
    // Calls visit(T&) on each component of type T on this object, in order, without building a
    // vector, for walks that run every frame. visit must not add or remove components here.
    template <typename T, typename F>
    void ForEachComponent(F&& visit) const
    {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (T* match = dynamic_cast<T*>(c.get())) visit(*match);
        }
    }
    // This object first, then its descendants in hierarchy order; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            o.ForEachComponent<T>([&](T& c) { found.push_back(&c); });
            return true;
        });
        return found;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    SceneObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Its world matrix and its descendants' are computed again when next asked for. A stale
    // object's descendants are all stale already (computing one computes its parents), so the
    // walk stops there.
    void MarkWorldStale();
    // Calls visit on this object and its descendants in hierarchy order while it returns true.
    template <typename F>
    bool VisitSubtree(bool includeInactive, F&& visit) const
    {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (const SceneObject* child : _children) {
            if (!child->VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

    World* _world;
    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f}; // valid while _worldStale is false
    mutable bool _worldStale = true;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _persistent = false;
    bool _destroyQueued = false;
    bool _destroyed = false;
    bool _isHolder = false; // the template store or the holder of objects not yet activated
    size_t _storeIndex = 0; // position in the world's object store
};

} // namespace platform
