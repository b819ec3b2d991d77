#pragma once
// Identity of engine objects and weak references to them.
//   ObjectId   - world serial, slot index and generation: a stale id is detectably stale
//   Object     - base of SceneObject and Component: an id that reads as absent once destroyed
//   Ref<T>     - a weak reference; reads as absent (nullptr) once its target is destroyed,
//                and, while an instantiate copies a template, is re-pointed from the template's
//                own parts to the copy's parts

#include <cstdint>
#include <functional>
#include <type_traits>

namespace platform {

class World;

struct ObjectId {
    uint32_t world = 0;      // serial of the world that issued it; 0 for none
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNone() const { return world == 0; }
    uint64_t Key() const { return (uint64_t{index} << 32) | generation; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    virtual ~Object() = default;
    ObjectId Id() const { return _id; }

protected:
    Object() = default;
    // A copy is a new object: it never shares its original's identity.
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    ObjectId _id;
};

namespace detail {
// Resolves an id in the world that issued it; nullptr when absent.
Object* ResolveObject(const ObjectId& id);
// While an instantiate copies components, maps template ids to the copy's ids.
ObjectId RemapForCopy(const ObjectId& id);
ObjectId IdOf(const Object* object);
} // namespace detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? detail::IdOf(AsObject(target)) : ObjectId{}) {}
    Ref(const Ref& other) : _id(detail::RemapForCopy(other._id)) {}
    Ref& operator=(const Ref& other)
    {
        _id = detail::RemapForCopy(other._id);
        return *this;
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const
    {
        Object* object = detail::ResolveObject(_id);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(object);
        else return dynamic_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }

private:
    static const Object* AsObject(T* target)
    {
        if constexpr (std::is_base_of_v<Object, T>) return target;
        else return dynamic_cast<const Object*>(target);
    }
    ObjectId _id;
};

} // namespace platform
