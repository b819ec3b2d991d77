/*
 * Finds component types by name or from a live component, then creates components and sets fields
 * through them. Searches walk the types in registration order; a name or exact type matches at
 * most one entry, because Add rejects duplicates. Creation by name runs from Get through Find to
 * AddTo, and a field write goes through FindMember to that member's own write function.
 */
#include "core/ComponentRegistry.h"

#include <algorithm>

#include "core/World.h"

namespace platform {

const FieldDescription* ComponentType::FindMember(std::string_view name) const
{
    for (const FieldDescription& member : _members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

Component& ComponentType::AddTo(SceneObject& object) const
{
    // An empty _create marks a type that Register found abstract or not default-constructible.
    if (!_create) throw std::logic_error("'" + _name + "' can't be created by name");
    return object.AddComponent(_create());
}

void ComponentType::SetField(Component& component, std::string_view name, const JsonValue& value, const ReferenceResolver& resolver) const
{
    const FieldDescription* member = FindMember(name);
    if (!member) throw FieldError(std::string(name), "no such field on " + _name);
    if (!member->write) throw FieldError(std::string(name), "a read-only property of " + _name);
    member->write(component, value, resolver);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const
{
    for (const auto& type : _types) {
        if (type->Name() == name) return type.get();
    }
    return nullptr;
}

const ComponentType& ComponentRegistry::Get(std::string_view name) const
{
    if (const ComponentType* type = Find(name)) return *type;
    std::string known;
    for (const auto& type : _types) known += (known.empty() ? "" : ", ") + type->Name();
    throw UnknownComponentError("no component type '" + std::string(name) + "'" + (known.empty() ? "" : " (known: " + known + ")"));
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const
{
    const std::type_index own(typeid(component));
    for (const auto& type : _types) {
        if (type->Type() == own) return type.get();
    }
    // No exact match, so the component's own type is unregistered. Say it derives from B, and B
    // describes its members through A: with A registered first, found goes from A to B because B's
    // bases list A; with B first, A's bases lack B and found stays B.
    const ComponentType* found = nullptr;
    for (const auto& type : _types) {
        if (!type->IsInstance(component)) continue;
        // A later match deriving from the one found so far describes more of the component.
        const auto& bases = type->_bases;
        if (!found || std::find(bases.begin(), bases.end(), found->Type()) != bases.end()) found = type.get();
    }
    return found;
}

Component& ComponentRegistry::Create(SceneObject& object, std::string_view typeName) const
{
    return Get(typeName).AddTo(object);
}

std::vector<std::string> ComponentRegistry::Names() const
{
    std::vector<std::string> names;
    for (const auto& type : _types) names.push_back(type->Name());
    return names;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type)
{
    // Both checks run before the push, so a rejected type leaves the table unchanged.
    for (const auto& known : _types) {
        if (known->Name() == type->Name()) throw std::logic_error("component type '" + type->Name() + "' registered twice");
        if (known->Type() == type->Type()) {
            throw std::logic_error("'" + type->Name() + "' is already registered as '" + known->Name() + "'");
        }
    }
    _types.push_back(std::move(type));
    return *_types.back();
}

ReferenceResolver ResolveInWorld(const World& world)
{
    // Both lambdas hold the world by reference, so the resolver must not outlive it.
    return {[&world](std::string_view path) { return world.Find(path); },
            [&world](std::string_view name) { return world.FindTemplate(name); }};
}

} // namespace platform
