#pragma once
// One pool per template, served by type name.
//   IPoolsManager - look-ups by type name (or by an enumeration member's name), return, remove
//   PoolsManager  - the component: builds a pool for each configured template when it is created
//
// Enumeration look-ups: Get<T>(member) keys by ToString(member), which must be declared next to
// the enumeration (found by argument-dependent lookup) and return text:
//     namespace Game { enum class ESound { Click }; std::string_view ToString(ESound); }
//     manager.Get<Stream>(Game::ESound::Click); // the pool of type "Click"

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "framework/pooling/Pool.h"

namespace Tovrin::Pooling {

// An enumeration (or any type) whose members name themselves through ToString.
template <typename TType>
concept NamedByToString = requires(TType type) {
    { ToString(type) } -> std::convertible_to<std::string_view>;
};

class IPoolsManager {
public:
    virtual ~IPoolsManager() = default;

    virtual std::vector<std::string> AvailableTypes() const = 0;
    // A copy from the pool of that type; nullptr for a type without a pool.
    virtual platform::SceneObject* Get(std::string_view typeAsString) = 0;
    template <typename T>
    T* Get(std::string_view typeAsString)
    {
        platform::SceneObject* copy = Get(typeAsString);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <typename T, NamedByToString TType>
    T* Get(TType type)
    {
        const std::string typeAsString(ToString(type));
        return Get<T>(typeAsString);
    }
    // The template of that type; nullptr for a type without a pool.
    virtual platform::SceneObject* GetPrefab(std::string_view typeAsString) const = 0;
    // Forwarded to the pool named by the object's ITypedElement; false when there is none.
    virtual bool Remove(platform::SceneObject* go) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Return(platform::SceneObject* go) = 0;
    virtual void ReturnAll() = 0;
};

class PoolsManager final : public platform::ComponentOf<PoolsManager>, public IPoolsManager {
public:
    // --- Configuration (read when the component is created) ---
    std::vector<platform::Ref<platform::SceneObject>> _sceneObjectsForPooling; // the templates
    int _initialCountPerType = 4;                                               // copies per template

    // --- Operations (IPoolsManager) ---
    // The registered type names, in name order.
    std::vector<std::string> AvailableTypes() const override;
    using IPoolsManager::Get;
    platform::SceneObject* Get(std::string_view typeAsString) override;
    platform::SceneObject* GetPrefab(std::string_view typeAsString) const override;
    bool Remove(platform::SceneObject* go) override;
    void RemoveAll() override;
    bool Return(platform::SceneObject* go) override;
    void ReturnAll() override;

protected:
    // Builds the pools; refuses (and switches itself off) while its object has children.
    void OnCreated() override;

private:
    // The live pool of that type, or nullptr.
    Pool* FindPool(std::string_view typeAsString) const;
    // The live pool named by the object's ITypedElement, or nullptr.
    Pool* PoolOf(const platform::SceneObject* go) const;
    // Logs a warning for a type without a pool.
    Pool* PoolForGet(std::string_view typeAsString) const;

    std::map<std::string, platform::Ref<Pool>, std::less<>> _pools;
};

} // namespace Tovrin::Pooling
