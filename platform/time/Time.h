#pragma once
// Game time, real time and the fixed step, kept as integer ticks so waits never drift.
//   Ticks, kTicksPerSecond - one tick is 1/60,000,000 s: a 60, 30 or 120 Hz frame is whole ticks
//   Time                   - the frame clock the engine advances once per frame

#include <cstdint>

namespace platform {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 60'000'000;

// Seconds to ticks, rounded to the nearest tick.
Ticks SecondsToTicks(double seconds);
// A float is read as the decimal it was written as: 0.3f lies a little above 0.3 and, taken
// as it is, would end a wait or a tween one frame late.
Ticks SecondsToTicks(float seconds);
double TicksToSeconds(Ticks ticks);

class Time {
public:
    // Advances one frame of `realDelta` ticks (the fixed frame headless, the measured frame in a
    // window); game time advances by that times the time scale.
    void Advance(Ticks realDelta);

    float DeltaTime() const { return static_cast<float>(TicksToSeconds(_gameDelta)); }
    float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(_realDelta)); }
    double GameTime() const { return TicksToSeconds(_gameTicks); }
    double RealTime() const { return TicksToSeconds(_realTicks); }
    Ticks GameTicks() const { return _gameTicks; }
    Ticks RealTicks() const { return _realTicks; }
    int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // The fixed step; headless runs one fixed step per frame of the same length.
    Ticks FixedStepTicks() const { return _fixedStep; }
    float FixedDeltaTime() const { return static_cast<float>(TicksToSeconds(_fixedStep)); }
    void SetFixedStep(Ticks step) { _fixedStep = step > 0 ? step : 1; }

    // How many fixed steps are due this frame (game time since the last fixed step).
    int TakeFixedSteps();

private:
    Ticks _gameTicks = 0;
    Ticks _realTicks = 0;
    Ticks _gameDelta = 0;
    Ticks _realDelta = 0;
    Ticks _fixedStep = kTicksPerSecond / 60;
    Ticks _fixedAccumulator = 0;
    int64_t _frameCount = 0;
    float _timeScale = 1.0f;
};

} // namespace platform
