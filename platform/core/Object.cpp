/*
 * Holds a per-thread current CopyScope that redirects ids while components are copied, and helpers
 * for ids and type names. Each scope puts back the one before it when it ends, so scopes may nest
 * but must end in reverse order.
 */
#include "core/Object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "core/CopyScope.h"
#include "core/Injection.h"
#include "core/World.h"

namespace platform {

namespace {
// Set only while World::Instantiate copies components (see CopyScope.h).
thread_local const CopyScope* t_copyScope = nullptr;
} // namespace

CopyScope::CopyScope(const std::unordered_map<uint64_t, ObjectId>& remap) : _remap(remap), _previous(t_copyScope)
{
    t_copyScope = this;
}

CopyScope::~CopyScope()
{
    t_copyScope = _previous;
}

bool CopyScope::Active()
{
    return t_copyScope != nullptr;
}

namespace detail {

ObjectId RemapForCopy(const ObjectId& id)
{
    if (!t_copyScope || id.IsNone()) return id;
    const auto found = t_copyScope->_remap.find(id.Key());
    // An id missing from the map is kept, so the copy goes on referring to the same target.
    return found == t_copyScope->_remap.end() ? id : found->second;
}

ObjectId IdOf(const Object* object)
{
    return object ? object->Id() : ObjectId{};
}

} // namespace detail

std::string DemangledName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace platform
