#pragma once
// What a component needs to be injected by a container, without knowing the container.
//   DependencyResolver      - resolves a collaborator by type; a missing binding throws
//   MissingBindingError     - names the type that has no binding
//   InjectInto(resolver, c) - calls c.Construct(...) with every argument resolved by type, then
//                             fills the fields listed in `static constexpr auto InjectedFields`
//                             (a tuple of pointers to members); ComponentOf does this for you
//
//   class Door : public ComponentOf<Door> {
//       Camera* _camera = nullptr; // declared before the list that names it
//   public:
//       void Construct(Lock* lock, DoorSettings& settings);
//       static constexpr auto InjectedFields = std::make_tuple(&Door::_camera);
//   };
//
// Collaborators arrive as pointers or references, never by value. A base's Construct and
// fields are the base's own (ComponentOf<Derived, Base> injects both, each once); a class
// lists only its own fields.

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>

namespace platform {

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName()
{
    return DemangledName(typeid(T));
}

class MissingBindingError : public std::runtime_error {
public:
    explicit MissingBindingError(const std::string& typeName)
        : std::runtime_error("No binding for type '" + typeName + "'."), _typeName(typeName) {}
    const std::string& TypeNameMissing() const { return _typeName; }

private:
    std::string _typeName;
};

class DependencyResolver {
public:
    virtual ~DependencyResolver() = default;
    // The bound instance of `type` as the void* of a T* for that very T; throws
    // MissingBindingError when nothing is bound.
    virtual void* ResolveType(std::type_index type, std::string_view typeName) = 0;

    template <typename T>
    T* Resolve()
    {
        return static_cast<T*>(ResolveType(std::type_index(typeid(T)), TypeName<T>()));
    }
};

namespace detail {

template <typename A>
decltype(auto) ResolveArgument(DependencyResolver& resolver)
{
    using Bare = std::remove_cvref_t<A>;
    static_assert(std::is_pointer_v<Bare> || std::is_reference_v<A>,
                  "an injected collaborator is taken by pointer or by reference, never copied");
    if constexpr (std::is_pointer_v<Bare>) {
        return resolver.Resolve<std::remove_cv_t<std::remove_pointer_t<Bare>>>();
    } else {
        return static_cast<A>(*resolver.Resolve<Bare>());
    }
}

template <typename T, typename... A>
void CallConstruct(DependencyResolver& resolver, T& self, void (T::*construct)(A...))
{
    (self.*construct)(ResolveArgument<A>(resolver)...);
}

// Members inherited from a base are that base's business: only T's own are used.
template <typename T, typename C, typename... A>
void CallConstruct(DependencyResolver&, T&, void (C::*)(A...))
{
}

template <typename T, typename M>
void FillField(DependencyResolver& resolver, T& self, M T::*field)
{
    static_assert(std::is_pointer_v<M>, "an injected field is a pointer to its collaborator");
    self.*field = resolver.Resolve<std::remove_cv_t<std::remove_pointer_t<M>>>();
}

template <typename T, typename C, typename M>
void FillField(DependencyResolver&, T&, M C::*)
{
}

} // namespace detail

template <typename T>
void InjectInto(DependencyResolver& resolver, T& self)
{
    if constexpr (requires { &T::Construct; }) detail::CallConstruct(resolver, self, &T::Construct);
    if constexpr (requires { T::InjectedFields; }) {
        std::apply([&](auto... fields) { (detail::FillField(resolver, self, fields), ...); }, T::InjectedFields);
    }
}

} // namespace platform
