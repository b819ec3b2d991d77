/*
 * Maps progress from 0 to 1 onto eased progress, and evaluates curves made of keyframes. EaseValue
 * is the way in for the named eases: it pins both ends and leaves the rest to the formulas in
 * Evaluate. AnimationCurve keeps its keys sorted by time with no two at the same time, a rule that
 * AddKey upholds and its own Evaluate depends on.
 */
#include "tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this factor InBack dips to about -0.1 near t = 0.42 before it rises, so eased values can
// leave the range 0 to 1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kFlashBursts = 2.0f;

// Four pieces of one parabola that meet at 1, with breaks at t = 1/d, 2/d and 2.5/d. Each later
// piece shifts t to the middle of its arc, where the added constant is the lowest point: 0.75,
// then 0.9375, then 0.984375.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Progress that surges kFlashBursts times and rests between surges; symmetric about (0.5, 0.5).
float FlashCurve(float t)
{
    // The slope is 1 - cos(2 * kPi * kFlashBursts * t), between 0 and 2, so progress never runs
    // backwards. With two bursts it rests at 0, 0.5 and 1.
    return t - std::sin(2.0f * kPi * kFlashBursts * t) / (2.0f * kPi * kFlashBursts);
}

float InFlash(float t)
{
    const float f = FlashCurve(t);
    return f * f;
}

// sqrt that reads 0 below 0, so Circ stays finite if a caller strays outside [0, 1].
float SafeSqrt(float x)
{
    return std::sqrt(std::max(x, 0.0f));
}

// The InOut forms squeeze the in-curve into the first half and its mirror image into the second,
// meeting at 0.5: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
    // Gives 2^-10, about 0.001, at t = 0 rather than 0; EaseValue hides that jump by pinning the
    // ends.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - SafeSqrt(1.0f - t * t);
    case Ease::OutCirc: return SafeSqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - SafeSqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (SafeSqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::InBack: {
        constexpr float c = kBackOvershoot;
        return (c + 1.0f) * t * t * t - c * t * t;
    }
    case Ease::OutBack: {
        constexpr float c = kBackOvershoot;
        const float u = t - 1.0f;
        return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor keeps
        // it near 0.1.
        constexpr float c = kBackOvershoot * 1.525f;
        const float u = 2.0f * t;
        return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) * 0.5f
                        : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case Ease::InElastic: {
        constexpr float c = 2.0f * kPi / 3.0f;
        // The 10.75 sets the phase: at t = 1 the sine is taken at -kPi / 2, so the result is 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2.0f * kPi / 3.0f;
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2.0f * kPi / 4.5f;
        const float s = std::sin((20.0f * t - 11.125f) * c);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Flash: return FlashCurve(t);
    case Ease::InFlash: return InFlash(t);
    case Ease::OutFlash: return 1.0f - InFlash(1.0f - t);
    case Ease::InOutFlash: return t < 0.5f ? InFlash(2.0f * t) * 0.5f : 1.0f - InFlash(2.0f - 2.0f * t) * 0.5f;
    }
    // A value outside the enum eases linearly.
    return t;
}

} // namespace

const std::vector<Ease>& AllEases()
{
    static const std::vector<Ease> all = [] {
        std::vector<Ease> eases;
        // Relies on Linear being the first value and InOutFlash the last; an ease added after
        // InOutFlash would be left out.
        for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
            eases.push_back(static_cast<Ease>(e));
        }
        return eases;
    }();
    return all;
}

const char* EaseName(Ease ease)
{
    // Indexed by the enum's numeric value, so the order here must follow the enum.
    static constexpr const char* kNames[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
        "Flash", "InFlash", "OutFlash", "InOutFlash",
    };
    const auto index = static_cast<size_t>(ease);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

float EaseValue(Ease ease, float t)
{
    // Exact ends whatever the formula's rounding, so a finished tween sits exactly on its end.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

// --- AnimationCurve --------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    // Going through AddKey lets the keys arrive in any order; of two at the same time, the later
    // one stays.
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1)
{
    // The slope of the segment on both sides makes the cubic a straight line. Equal times get
    // slope 0 instead of a division by zero, and AddKey then keeps only the second key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // Flat tangents at both ends: a quarter of the way along, the value has covered 0.15625 of the
    // distance.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key)
{
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert before.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
    } else {
        _keys.insert(at, key);
    }
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty()) return 0.0f;
    // Outside the keys the curve holds its end values. These two returns also ensure that next
    // below has a key on each side and that span is above zero.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis; tangents are slopes per unit time, so they scale with the span.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Halfway along, the two values weigh 0.5 each and the tangents 0.125 and -0.125 times the
    // span, so equal tangents cancel out there.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace platform
