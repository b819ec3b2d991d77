#pragma once
// Named animation parameters that game code sets and the figure's animation reads.
//   Animator - bool and float parameters by name (CharacterPose.h turns them into motion)
//
// A parameter is one number under a name: a bool reads as value != 0 and is stored as 1 or 0.
// A name that was never set reads false / 0. Copies made by instantiating carry the values, so a
// template can hold its defaults.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Component.h"

namespace platform {

class Animator : public ComponentOf<Animator> {
public:
    // --- Operations ---
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Whether the name was ever set.
    bool HasParameter(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> _parameters;
};

} // namespace platform
