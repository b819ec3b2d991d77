#pragma once
// Named animation parameters that game code sets and the figure's animation reads.
//   AnimatorParameterId - a parameter's name prepared once (Animator::ParameterId), for the
//                         calls made every frame
//   Animator            - bool and float parameters by name or prepared id (CharacterPose.h
//                         turns them into motion)
//
// A parameter is one number under a name: a bool reads as value != 0 and is stored as 1 or 0.
// A name that was never set reads false / 0. Copies made by instantiating carry the values, so a
// template can hold its defaults.
//
// An id is the name's 64-bit FNV-1a hash, worked out at compile time for a constant name; a call
// by name hashes the name and goes the same way, so a name and its id always reach the same
// parameter. (Two names would share a parameter only if their hashes met: with the dozen names a
// game uses, that does not happen.)

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Component.h"

namespace platform {

struct AnimatorParameterId {
    uint64_t hash = 0;
    friend bool operator==(const AnimatorParameterId&, const AnimatorParameterId&) = default;
};

class Animator : public ComponentOf<Animator> {
public:
    static constexpr AnimatorParameterId ParameterId(std::string_view name)
    {
        uint64_t hash = 14695981039346656037ull;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return {hash};
    }

    // --- Operations ---
    void SetBool(AnimatorParameterId id, bool value) { SetFloat(id, value ? 1.0f : 0.0f); }
    bool GetBool(AnimatorParameterId id) const { return GetFloat(id) != 0.0f; }
    void SetFloat(AnimatorParameterId id, float value);
    float GetFloat(AnimatorParameterId id) const;
    // Whether the parameter was ever set.
    bool HasParameter(AnimatorParameterId id) const { return IndexOf(id) != kNone; }

    // By name, for scripts and tests: the same as by the name's id.
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
    bool HasParameter(std::string_view name) const { return HasParameter(ParameterId(name)); }

private:
    struct Parameter {
        AnimatorParameterId id;
        float value = 0.0f;
    };

    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t IndexOf(AnimatorParameterId id) const; // kNone when never set

    // A handful per figure: a short walk beats any map.
    std::vector<Parameter> _parameters;
};

} // namespace platform
