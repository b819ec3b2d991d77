#pragma once
// Component types by name, each with its described members (core/Fields.h).
//   ComponentType         - a type's name, members, whether and how it is created
//   ComponentRegistry     - the table a world keeps (World::ComponentTypes); filled explicitly by
//                           each layer at set-up, never by static initialisation
//   UnknownComponentError - a name the table lacks, with the names it has
//   ResolveInWorld        - a ReferenceResolver over a world's objects and templates
//
//   registry.Register<TopDownMovement>("TopDownMovement");
//   Component& c = registry.Get("TopDownMovement").AddTo(object);
//   registry.Get("TopDownMovement").SetField(c, "_moveSpeed", JsonValue(6.0), resolver);
//
// Registering a name or a type twice is a programming error (std::logic_error).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Component.h"
#include "core/Fields.h"
#include "core/SceneObject.h"

namespace platform {

class World;

class UnknownComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ComponentType {
public:
    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    // Fields and properties, bases' first, in the order described.
    const std::vector<FieldDescription>& Members() const { return _members; }
    const FieldDescription* FindMember(std::string_view name) const;
    // False for an abstract type or one without a public default constructor.
    bool CanCreate() const { return static_cast<bool>(_create); }
    // A new component of this type on `object` (its lifecycle runs as for AddComponent).
    // Throws std::logic_error when the type can't be created.
    Component& AddTo(SceneObject& object) const;
    // Whether `component` is of this type or derives from it.
    bool IsInstance(const Component& component) const { return _isInstance(component); }
    // Sets a configuration field from a value. Throws FieldError naming the member for an unknown
    // one, a read-only property, or a value that does not fit (the member is left as it was).
    void SetField(Component& component, std::string_view name, const JsonValue& value, const ReferenceResolver& resolver) const;

private:
    friend class ComponentRegistry;
    ComponentType(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}

    std::string _name;
    std::type_index _type;
    std::vector<FieldDescription> _members;
    std::function<std::unique_ptr<Component>()> _create;
    std::function<bool(const Component&)> _isInstance;
    std::vector<std::type_index> _bases; // described bases, nearest first
};

class ComponentRegistry {
public:
    template <typename T>
        requires std::is_base_of_v<Component, T>
    const ComponentType& Register(std::string name)
    {
        auto type = std::unique_ptr<ComponentType>(new ComponentType(std::move(name), std::type_index(typeid(T))));
        type->_members = DescribeMembers<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            type->_create = [] { return std::make_unique<T>(); };
        }
        type->_isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        AddDescribedBases<T>(type->_bases);
        return Add(std::move(type));
    }

    // nullptr when no type has that name.
    const ComponentType* Find(std::string_view name) const;
    // Throws UnknownComponentError naming `name` and the known names.
    const ComponentType& Get(std::string_view name) const;
    // The type of `component`: its own when registered, else the most derived registered type
    // it derives from (so none of its described members is left out); nullptr when none.
    const ComponentType* TypeOf(const Component& component) const;
    // A new component named `typeName` on `object`; throws UnknownComponentError for an unknown
    // name and std::logic_error for a type that can't be created.
    Component& Create(SceneObject& object, std::string_view typeName) const;
    // Names in registration order.
    std::vector<std::string> Names() const;

private:
    // The chain of bases T describes its members through (core/Fields.h), nearest first.
    template <typename T>
    static void AddDescribedBases(std::vector<std::type_index>& bases)
    {
        using Base = typename detail::DescribedBaseOf<T>::type;
        if constexpr (!std::is_void_v<Base> && !std::is_same_v<Base, Component>) {
            bases.emplace_back(typeid(Base));
            AddDescribedBases<Base>(bases);
        }
    }

    const ComponentType& Add(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> _types;
};

// Objects by World::Find, templates by World::FindTemplate.
ReferenceResolver ResolveInWorld(const World& world);

} // namespace platform
