// The handles: Tween and Sequence pass every call on to the system behind them, which ignores
// an empty or stale handle.
#include "core/CopyScope.h"
#include "tween/Tween.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform {

using namespace tween_math;

// --- Tween -----------------------------------------------------------------------------------

Tween::Tween(const Tween& other)
{
    // The members already default to empty, so returning early is enough. The defaulted moves skip
    // this check and carry the handle over even during an instantiate.
    if (CopyScope::Active()) return;
    _system = other._system;
    _index = other._index;
    _generation = other._generation;
}

Tween& Tween::operator=(const Tween& other)
{
    // Unlike the constructor, this handle may already point at a tween, so all three fields are
    // overwritten with the empty state rather than left alone.
    const bool empty = CopyScope::Active();
    _system = empty ? nullptr : other._system;
    _index = empty ? 0 : other._index;
    _generation = empty ? 0 : other._generation;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    // This test only catches an empty handle. A stale one still has its system, which compares the
    // generation before it touches a record; the other calls below work the same way.
    if (_system) _system->SetEase(*this, ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    if (_system) _system->SetEase(*this, curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (_system) _system->SetLoops(*this, loops, type);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_system) _system->SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independentOfTimeScale)
{
    if (_system) _system->SetUpdate(*this, type, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale)
{
    // No phase is given, so the system changes only the clock and leaves the tween in its present
    // phase list.
    if (_system) _system->SetUpdate(*this, std::nullopt, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target)
{
    if (_system) _system->SetTarget(*this, std::move(target));
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (_system) _system->SetRelative(*this, relative);
    return *this;
}

Tween& Tween::From()
{
    // None marks the swap of start and end; the vector is a filler that Begin does not read for
    // this type.
    if (_system) _system->SetFrom(*this, tween::ValueType::None, glm::vec4(0.0f));
    return *this;
}

Tween& Tween::From(float value)
{
    // Every From value travels as a vec4 padded with zeros, and the type beside it tells Begin how
    // to read it.
    if (_system) _system->SetFrom(*this, tween::ValueType::Float, {value, 0.0f, 0.0f, 0.0f});
    return *this;
}

Tween& Tween::From(const glm::vec2& value)
{
    if (_system) _system->SetFrom(*this, tween::ValueType::Vec2, {value, 0.0f, 0.0f});
    return *this;
}

Tween& Tween::From(const glm::vec3& value)
{
    // On a rotation tween Begin reads a Vec3 as Euler degrees, while on a value tween it is the
    // start value itself.
    if (_system) _system->SetFrom(*this, tween::ValueType::Vec3, {value, 0.0f});
    return *this;
}

Tween& Tween::From(const glm::vec4& value)
{
    if (_system) _system->SetFrom(*this, tween::ValueType::Vec4, value);
    return *this;
}

Tween& Tween::From(const glm::quat& value)
{
    // The tag matters as much as the numbers: an identity rotation packs to (0, 0, 0, 1), which a
    // plain Vec4 could hold too.
    if (_system) _system->SetFrom(*this, tween::ValueType::Quat, Pack(value));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    // The member pointer picks the slot, so one system method serves all three callbacks and takes
    // the same care when it replaces a running one.
    if (_system) _system->SetCallback(*this, &tween::Cold::onStart, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (_system) _system->SetCallback(*this, &tween::Cold::onUpdate, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_system) _system->SetCallback(*this, &tween::Cold::onComplete, std::move(callback));
    return *this;
}

bool Tween::IsActive() const
{
    return _system && _system->IsActive(*this);
}

bool Tween::IsPlaying() const
{
    return _system && _system->IsPlaying(*this);
}

bool Tween::IsComplete() const
{
    return _system && _system->IsComplete(*this);
}

float Tween::Duration() const
{
    return _system ? _system->Duration(*this) : 0.0f;
}

void Tween::Pause()
{
    if (_system) _system->SetPaused(*this, true);
}

void Tween::Play()
{
    if (_system) _system->SetPaused(*this, false);
}

void Tween::TogglePause()
{
    // No value means the opposite of the present state; Pause and Play pass the state they want,
    // so repeating them changes nothing.
    if (_system) _system->SetPaused(*this, std::nullopt);
}

void Tween::Kill(bool complete)
{
    if (_system) _system->Kill(*this, complete);
}

void Tween::Complete()
{
    Kill(true);
}

// --- Sequence --------------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween)
{
    // The placement decides the start here, so the time is just 0.
    if (_system) _system->Place(*this, tween::Placement::AtEnd, 0, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (_system) _system->Place(*this, tween::Placement::WithLast, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    // ToTicks turns a negative or NaN time into 0, so Insert(-1, tween) asks for the very start of
    // the timeline.
    if (_system) _system->Place(*this, tween::Placement::AtTime, ToTicks(atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (_system) _system->AddInterval(*this, ToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // An absent time means after everything placed so far, which differs from InsertCallback(0,
    // ...), a real time at the start.
    if (_system) _system->PlaceCallback(*this, std::nullopt, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (_system) _system->PlaceCallback(*this, ToTicks(atSeconds), std::move(callback));
    return *this;
}

} // namespace platform
