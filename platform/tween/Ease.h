#pragma once
// How a tween's progress is shaped over its time.
//   Ease           - the named eases: each maps linear progress 0..1 to eased progress, 0 at 0
//                    and 1 at 1 (Back and Elastic overshoot on the way)
//   EaseValue      - evaluates a named ease
//   Keyframe       - one key of a curve: time, value and the slopes on each side
//   AnimationCurve - keys joined by cubic Hermite segments; as an ease it is read on [0, 1]

#include <cstdint>
#include <vector>

namespace platform {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // Flash eases move in bursts: progress surges twice and rests in between.
    Flash, InFlash, OutFlash, InOutFlash,
};

// Every named ease, in declaration order (for tables and tools).
const std::vector<Ease>& AllEases();
const char* EaseName(Ease ease);

// Eased progress for linear progress t (t is not clamped).
float EaseValue(Ease ease, float t);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Line(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    // The value at `time`; before the first key and after the last the end values hold.
    // An empty curve reads 0.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

} // namespace platform
