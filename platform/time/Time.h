#pragma once
// Game time, real time and the fixed step, kept as integer ticks so waits never drift.
//   Ticks, kTicksPerSecond - one tick is 1/60,000,000 s: a 60, 30 or 120 Hz frame is whole ticks
//   kMaxTimeScale, ...     - the bounds that keep the tick arithmetic from overflowing
//   FramesInSeconds        - a length of time as a count of whole frames, or none when it can't be
//   Time                   - the frame clock the engine advances once per frame
//
// Bounds. The tick counts never overflow: the time scale is at most kMaxTimeScale, a frame at
// most kMaxFrameTicks, and the sums stop at the largest tick (after some 4,800 years of game
// time at scale 1, 48 at the largest scale). The fixed steps of one frame are at most
// Time::kMaxFixedStepsPerFrame; game time owed beyond them is dropped, so a high time scale
// runs physics slower than game time instead of an avalanche of steps.

#include <cstdint>
#include <optional>

namespace platform {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 60'000'000;
// The fixed frame of headless runs unless the engine is set up otherwise: 1/60 s.
inline constexpr Ticks kDefaultFrameTicks = kTicksPerSecond / 60;
// The time scale's range: 0 pauses game time; 100 is more fast-forward than a casual game shows
// and keeps a frame's walk (5 m/s x 100 x 1/60 s) within what the character body resolves.
inline constexpr float kMaxTimeScale = 100.0f;
// The longest frame Advance takes; a longer one (a debugger stop) counts as this.
inline constexpr Ticks kMaxFrameTicks = 3600 * kTicksPerSecond;

// Seconds to ticks, rounded to the nearest tick; beyond the range of a tick count it stops at
// the largest tick either way, and NaN is 0.
Ticks SecondsToTicks(double seconds);
// A float is read as the decimal it was written as: 0.3f lies a little above 0.3 and, taken
// as it is, would end a wait or a tween one frame late.
Ticks SecondsToTicks(float seconds);
double TicksToSeconds(Ticks ticks);
// `seconds` as whole frames of `frameTicks`, rounded to the nearest (0.01 s is one frame at
// 1/60 s); none when `seconds` is below 0 or not a number, `frameTicks` is not above 0, or the
// count does not fit an int64.
std::optional<int64_t> FramesInSeconds(double seconds, Ticks frameTicks);

class Time {
public:
    // Advances one frame of `realDelta` ticks (the fixed frame headless, the measured frame in a
    // window); game time advances by that times the time scale. A frame below 0 counts as 0,
    // one above kMaxFrameTicks as kMaxFrameTicks.
    void Advance(Ticks realDelta);

    float DeltaTime() const { return static_cast<float>(TicksToSeconds(_gameDelta)); }
    float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(_realDelta)); }
    double GameTime() const { return TicksToSeconds(_gameTicks); }
    double RealTime() const { return TicksToSeconds(_realTicks); }
    Ticks GameTicks() const { return _gameTicks; }
    Ticks RealTicks() const { return _realTicks; }
    int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Clamped to 0 to kMaxTimeScale; NaN counts as 0 (a stop), never as a poisoned clock.
    void SetTimeScale(float scale);

    // The fixed step; headless runs one fixed step per frame of the same length.
    Ticks FixedStepTicks() const { return _fixedStep; }
    float FixedDeltaTime() const { return static_cast<float>(TicksToSeconds(_fixedStep)); }
    void SetFixedStep(Ticks step) { _fixedStep = step > 0 ? step : 1; }

    // How many fixed steps are due this frame (game time since the last fixed step), at most
    // kMaxFixedStepsPerFrame; when more were due, the rest is dropped, not owed to later frames.
    int TakeFixedSteps();
    static constexpr int kMaxFixedStepsPerFrame = 8;

private:
    Ticks _gameTicks = 0;
    Ticks _realTicks = 0;
    Ticks _gameDelta = 0;
    Ticks _realDelta = 0;
    Ticks _fixedStep = kDefaultFrameTicks;
    Ticks _fixedAccumulator = 0;
    int64_t _frameCount = 0;
    float _timeScale = 1.0f;
};

} // namespace platform
