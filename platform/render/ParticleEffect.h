#pragma once
// A component that puffs smoke at its scene object.
//   ParticleEffect - Play emits a burst of soft grey puffs that rise, grow and fade
//   ParticleEffect::Puff - one puff in flight (world position, velocity, age)
//
// Puffs live in the world: once emitted they stay where they rose to, wherever the object goes.
// They move in Update with game time, so they pause with the time scale, and are drawn by the
// renderer as alpha-blended spheres by every camera whose culling mask holds the object's layer.
// The randomness is the effect's own (seeded by `seed` when created), so puffs never take numbers
// from the engine's random source, which the game's determinism depends on.
//
// Play does nothing while the component is not active and enabled; switching it off, or Stop,
// clears every puff at once.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "core/Component.h"
#include "core/SystemMembership.h"

namespace platform {

class RenderSystem;

class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<ParticleEffect>& fields);

    struct Puff {
        glm::vec3 position{0.0f}; // world, metres
        glm::vec3 velocity{0.0f}; // metres per second
        float age = 0.0f;         // seconds since emitted
        float lifetime = 1.0f;    // seconds it lives in all
        float growth = 1.0f;      // its own factor on the sizes
    };

    // --- Configuration ---
    int puffCount = 10;                           // puffs one Play emits
    float lifetime = 0.8f;                        // seconds until the last puff is gone
    float startSize = 0.35f;                      // metres across, when emitted
    float endSize = 1.0f;                         // metres across, when gone
    float riseSpeed = 1.3f;                       // metres per second, upwards
    float spreadSpeed = 1.4f;                     // metres per second outwards, at most
    float emitRadius = 0.25f;                     // metres: puffs start this near the object
    glm::vec4 color{0.86f, 0.86f, 0.88f, 0.8f};   // rgb, and the alpha a puff starts with
    uint32_t seed = 1;                            // the effect's own random sequence

    // --- Operations ---
    // Emits puffCount puffs around the object's world position; puffs already in flight go on.
    void Play();
    // Every puff is gone at once.
    void Stop();
    // True while any puff is in flight.
    bool IsPlaying() const { return !_puffs.empty(); }

    // --- For the renderer ---
    const std::vector<Puff>& Puffs() const { return _puffs; }
    float SizeOf(const Puff& puff) const;  // metres across now
    float AlphaOf(const Puff& puff) const; // 0..1 now

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    void Update() override;

private:
    float NextUnit(); // uniform in [0, 1)

    uint32_t _randomState = 0;
    std::vector<Puff> _puffs;
    SystemMembership<RenderSystem, ParticleEffect> _membership; // its world's render, taken when created
};

} // namespace platform
