#pragma once
// While World::Instantiate copies a template's components, Ref copies are re-pointed from the
// template's own parts to the copy's parts, and handles to running work (routines, tweens)
// copy as empty. This is the one piece of state that is set for the length of a call.

#include <cstdint>
#include <unordered_map>

#include "core/Object.h"

namespace platform {

class CopyScope {
public:
    explicit CopyScope(const std::unordered_map<uint64_t, ObjectId>& remap);
    ~CopyScope();
    CopyScope(const CopyScope&) = delete;
    CopyScope& operator=(const CopyScope&) = delete;

    // True while an instantiate is copying components.
    static bool Active();

private:
    friend ObjectId detail::RemapForCopy(const ObjectId& id);
    const std::unordered_map<uint64_t, ObjectId>& _remap;
    const CopyScope* _previous;
};

} // namespace platform
