#pragma once
// The scene's dependency-injection container.
//   Container               - one per scene: collaborators bound by type, injection of objects and
//                             components, and the scene services that inject a newly built scene
//   Instantiator            - copies templates with every component injected before it is created
//   CircularDependencyError - a lazily made instance whose making asks, at some depth, for itself
//
// Bindings (binding a type twice throws std::logic_error naming it):
//   BindInstance<T>(p)        - p is the one T
//   BindFromTemplate<T>(tmpl) - the T on a copy of tmpl, made on the first request and shared by
//                               every later one (made again only if that copy's T was destroyed)
// Every container binds itself (as Container) and its Instantiator.
//
// A container injects each component at most once: a copy made while a scene is being built
// becomes a root of that scene, and preparing the scene must not inject it a second time.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Component.h"
#include "core/Injection.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace platform {

class Container;

class CircularDependencyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Instantiator {
public:
    Instantiator(World& world, Container& container);
    Instantiator(const Instantiator&) = delete;
    Instantiator& operator=(const Instantiator&) = delete;

    // A copy of `tmpl` at a world position and rotation, under `parent` (a root when null), with
    // every component injected before it is created. If injection fails the copy is destroyed.
    SceneObject* Instantiate(const SceneObject& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);

    // Copies the object that holds `templateComponent`; returns the copy's component at the same
    // place (not merely the first of its type).
    template <typename T>
    T* Instantiate(const T& templateComponent, const glm::vec3& position, const glm::quat& rotation,
                   SceneObject* parent = nullptr)
    {
        static_assert(std::is_base_of_v<Component, T>, "instantiating from a component needs a component type");
        const size_t place = PlaceOf(templateComponent);
        SceneObject* copy = Instantiate(templateComponent.Owner(), position, rotation, parent);
        return dynamic_cast<T*>(ComponentAt(*copy, place));
    }

private:
    // Index among the live components of its object, which is the index of its copy.
    static size_t PlaceOf(const Component& component);
    static Component* ComponentAt(const SceneObject& object, size_t place);

    World& _world;
    Container& _container;
};

class Container : public DependencyResolver, public SceneServices {
public:
    explicit Container(World& world);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <typename T>
    void BindInstance(T* instance)
    {
        if (!instance) throw std::invalid_argument("Type '" + TypeName<T>() + "' can't be bound to a null instance.");
        Add(typeid(T), TypeName<T>()).instance = instance;
    }

    // T is a component on the template's root or below it (inactive objects count).
    template <typename T>
    void BindFromTemplate(const SceneObject& tmpl)
    {
        static_assert(std::is_base_of_v<Component, T>, "a template binding is for a component type");
        if (!tmpl.GetComponentInChildren<T>(true)) {
            throw std::invalid_argument("Template '" + tmpl.Name() + "' has no component of type '" + TypeName<T>() +
                                        "' to bind.");
        }
        Binding& binding = Add(typeid(T), TypeName<T>());
        binding.tmpl = &tmpl;
        binding.tmplId = tmpl.Id();
        binding.find = [](SceneObject& copy) -> Component* { return copy.GetComponentInChildren<T>(true); };
        binding.asBound = [](Component* found) -> void* { return static_cast<T*>(found); };
    }

    template <typename T>
    bool HasBinding() const
    {
        return _bindings.contains(std::type_index(typeid(T)));
    }

    // Throws MissingBindingError when nothing is bound; CircularDependencyError when a lazy
    // instance is asked for while it is being made.
    void* ResolveType(std::type_index type, std::string_view typeName) override;

    // Every component of root and its descendants, inactive ones included, in hierarchy order.
    void Inject(SceneObject& root);
    void Inject(Component& component);

    void PrepareObject(SceneObject& root) override { Inject(root); }

    // How many injected components it remembers; those destroyed since are forgotten now and
    // then, so a long run that spawns and removes objects keeps it bounded.
    size_t RememberedCount() const { return _injected.size(); }

private:
    friend class Instantiator;

    struct Binding {
        std::string typeName;
        void* instance = nullptr; // a T*, for the bound T; for a template, once made
        // Set for a template binding only.
        const SceneObject* tmpl = nullptr;
        ObjectId tmplId;
        Component* (*find)(SceneObject& copy) = nullptr;
        void* (*asBound)(Component* found) = nullptr;
        ObjectId madeId; // the made T, to notice when it is destroyed
        bool making = false;
    };

    Binding& Add(std::type_index type, std::string typeName);
    void* Make(Binding& binding);
    // Injects a fresh copy; a copy that can't be injected is destroyed so it never joins a scene.

    World& _world;
    Instantiator _instantiator;
    std::unordered_map<std::type_index, Binding> _bindings;
    std::unordered_set<uint64_t> _injected; // keys of the component ids injected so far
    size_t _forgetAt = kFirstForget;          // the count at which destroyed ones are forgotten
    static constexpr size_t kFirstForget = 1024;
    void ForgetDestroyed(uint32_t worldSerial);
    std::vector<std::string> _making;       // types being made, outermost first, for the cycle message
};

} // namespace platform
