/*
 * Simulates bursts of puffs in world space. Play appends puffs with randomised motion, Update
 * ages, moves and removes them, and SizeOf and AlphaOf derive the look from a puff's age without
 * storing it. OnCreated must come first, since it seeds the random state and takes the render
 * system that enabling then joins.
 */
#include "render/ParticleEffect.h"

#include "core/Fields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/SceneObject.h"
#include "core/World.h"
#include "core/World.h"
#include "render/RenderSystem.h"
#include "time/Time.h"

namespace platform {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kDrag = 3.0f; // per second: puffs spread fast, then drift

// Fast at first, then levelling off: halfway through, t = 0.5 gives 0.75.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
} // namespace

void ParticleEffect::Play()
{
    // Written as a negated comparison so that a NaN lifetime is refused as well as zero or less;
    // puffs' ages are later divided by their lifetime.
    if (!IsActiveAndEnabled() || puffCount <= 0 || !(lifetime > 0.0f)) return;
    const glm::vec3 centre = Owner().Position();
    for (int i = 0; i < puffCount; ++i) {
        const float angle = kTau * NextUnit();
        const glm::vec3 outward(std::cos(angle), 0.0f, std::sin(angle));
        Puff puff;
        // The square root spreads puffs evenly over the disc's area; without it they would crowd
        // the centre. A draw of 0.25 lands at half the radius.
        puff.position = centre + outward * (emitRadius * std::sqrt(NextUnit()));
        puff.velocity = outward * (spreadSpeed * (0.4f + 0.6f * NextUnit()));
        puff.velocity.y = riseSpeed * (0.6f + 0.6f * NextUnit());
        // The longest-lived puff ends at `lifetime`, so the burst is over then.
        puff.lifetime = lifetime * (0.75f + 0.25f * NextUnit());
        puff.growth = 0.8f + 0.4f * NextUnit();
        _puffs.push_back(puff);
    }
}

void ParticleEffect::Stop()
{
    _puffs.clear();
}

float ParticleEffect::SizeOf(const Puff& puff) const
{
    const float t = std::clamp(puff.age / puff.lifetime, 0.0f, 1.0f);
    return puff.growth * (startSize + (endSize - startSize) * EaseOut(t));
}

float ParticleEffect::AlphaOf(const Puff& puff) const
{
    const float t = std::clamp(puff.age / puff.lifetime, 0.0f, 1.0f);
    // A quick swell in the first tenth, then a fade that slows down towards the end.
    const float swell = std::min(1.0f, t / 0.1f);
    // At t = 0.05 the swell is 0.5 and the fade 0.9025, giving about 0.45 of the colour's alpha.
    return color.a * swell * (1.0f - t) * (1.0f - t);
}

void ParticleEffect::OnCreated()
{
    _membership.Take<&RenderSystem::AddParticleEffect, &RenderSystem::RemoveParticleEffect>(GetWorld().Services().render);
    // The seed is read here alone, so a later change to it does not alter the running sequence.
    _randomState = seed;
    _puffs.clear(); // a copy plays nothing of its original's burst
}

void ParticleEffect::OnBecameEnabled()
{
    _membership.Join(*this);
}

void ParticleEffect::OnBecameDisabled()
{
    _membership.Leave();
    _puffs.clear();
}

void ParticleEffect::Update()
{
    if (_puffs.empty()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    // Exponential decay makes the drag independent of frame rate: two half steps multiply to the
    // same factor as one whole step. A paused clock, with dt 0, gives 1 and leaves the speeds
    // alone.
    const float keep = std::exp(-kDrag * dt);
    for (Puff& puff : _puffs) {
        puff.age += dt;
        puff.position += puff.velocity * dt;
        puff.velocity.x *= keep;
        puff.velocity.z *= keep;
        puff.velocity.y *= std::sqrt(keep); // rising lasts longer than spreading
    }
    std::erase_if(_puffs, [](const Puff& puff) { return puff.age >= puff.lifetime; });
}

float ParticleEffect::NextUnit()
{
    // A counter through a 32-bit mixer: any seed, 0 too, gives a good sequence.
    uint32_t x = (_randomState += 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::DescribeFields(FieldList<ParticleEffect>& fields)
{
    fields
        .Add("puffCount", &ParticleEffect::puffCount)
        .Add("lifetime", &ParticleEffect::lifetime)
        .Add("startSize", &ParticleEffect::startSize)
        .Add("endSize", &ParticleEffect::endSize)
        .Add("riseSpeed", &ParticleEffect::riseSpeed)
        .Add("spreadSpeed", &ParticleEffect::spreadSpeed)
        .Add("emitRadius", &ParticleEffect::emitRadius)
        .Add("color", &ParticleEffect::color)
        .Property("IsPlaying", &ParticleEffect::IsPlaying);
}

} // namespace platform
