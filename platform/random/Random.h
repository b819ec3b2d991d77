#pragma once
// The one seedable random source. Its own mappings (not the standard distributions) keep a
// seed's sequence the same on every standard library.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class StateHasher;

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // An integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); } // in [0, 1]
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::quat Rotation(); // uniform over all rotations
    // Its whole state: two sources that hash alike give the same numbers from here on.
    void HashState(StateHasher& hasher) const;

private:
    uint64_t _state[4] = {};
};

} // namespace platform
