/*
 * Converts between seconds and integer ticks and advances the frame clock. Advance adds each
 * frame's game time to an accumulator, and TakeFixedSteps then pays that out in whole fixed steps,
 * so it belongs after Advance.
 */
#include "time/Time.h"

#include <charconv>
#include <cmath>

namespace platform {

Ticks SecondsToTicks(double seconds)
{
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

Ticks SecondsToTicks(float seconds)
{
    char text[32];
    // The shortest text for 0.3f is "0.3", giving 18,000,000 ticks; widened directly it would give
    // 18,000,001.
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double decimal = seconds;
    std::from_chars(text, written.ptr, decimal);
    return SecondsToTicks(decimal);
}

double TicksToSeconds(Ticks ticks)
{
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

void Time::Advance(Ticks realDelta)
{
    _realDelta = realDelta;
    _gameDelta = _timeScale == 1.0f ? realDelta
                                    : static_cast<Ticks>(std::llround(static_cast<double>(realDelta) * _timeScale));
    _realTicks += _realDelta;
    _gameTicks += _gameDelta;
    _fixedAccumulator += _gameDelta;
    ++_frameCount;
}

int Time::TakeFixedSteps()
{
    // Bounded so that a long stall cannot queue an avalanche of physics steps.
    constexpr int kMaxStepsPerFrame = 8;
    int steps = 0;
    while (_fixedAccumulator >= _fixedStep && steps < kMaxStepsPerFrame) {
        // A remainder smaller than one step carries over to the next frame.
        _fixedAccumulator -= _fixedStep;
        ++steps;
    }
    if (_fixedAccumulator >= _fixedStep) _fixedAccumulator = 0; // a stall: drop the backlog, keep nothing owed
    return steps;
}

} // namespace platform
