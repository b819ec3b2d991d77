// The service: Tweens makes value tweens, sequences and delayed calls and advances the phases
// through the system behind it (transform tweens are in TransformTweens.cpp).
#include "tween/Tween.h"
#include "hash/StateHasher.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform {

using namespace tween_math;
using tween::Kind;

// The system is created with the service and owned by it alone; the calls below forward to it, so
// the tween state lives exactly as long as this object.
Tweens::Tweens(Log& log) : _system(std::make_unique<tween::System>(log)) {}

// Defaulted here because unique_ptr can delete tween::System only where its full definition is
// visible, which TweenSystem.h provides.
Tweens::~Tweens() = default;

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    // End values of every kind travel as four floats, padded with zeros: an end of 5 goes in as
    // {5, 0, 0, 0}. The Kind must match the getter and setter types, since it tells the system how
    // many of the four count.
    return _system->MakeValueTween(Kind::Float, {end, 0.0f, 0.0f, 0.0f}, duration, std::move(getter),
                                   std::move(setter));
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
                 float duration)
{
    return _system->MakeValueTween(Kind::Vec2, {end, 0.0f, 0.0f}, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
                 float duration)
{
    // An end of (3, 4, 5) becomes {3, 4, 5, 0}.
    return _system->MakeValueTween(Kind::Vec3, {end, 0.0f}, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
                 float duration)
{
    return _system->MakeValueTween(Kind::Vec4, end, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, const glm::quat& end,
                 float duration)
{
    // Pack fixes the order in which the quaternion's components fill the four floats, so go
    // through it and don't list them by hand.
    return _system->MakeValueTween(Kind::Quat, Pack(end), duration, std::move(getter), std::move(setter));
}

Sequence Tweens::NewSequence()
{
    return _system->NewSequence();
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale)
{
    return _system->DelayedCall(seconds, std::move(callback), ignoreTimeScale);
}

int Tweens::Kill(const Object& target, bool complete)
{
    return _system->Kill(target, complete);
}

int Tweens::KillAll(bool complete)
{
    return _system->KillAll(complete);
}

size_t Tweens::ActiveCount() const
{
    return _system->LiveCount();
}

void Tweens::HashState(StateHasher& hasher) const
{
    _system->HashState(hasher);
}

void Tweens::Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta)
{
    // Both deltas are handed over in ticks, leaving the choice between game and unscaled time to
    // the system; ManualUpdate takes float seconds instead.
    _system->Update(phase, gameDelta, unscaledDelta);
}

void Tweens::ManualUpdate(float seconds)
{
    _system->ManualUpdate(seconds);
}

} // namespace platform
