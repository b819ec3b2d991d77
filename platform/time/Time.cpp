#include "time/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {
constexpr Ticks kLargestTick = std::numeric_limits<Ticks>::max();
// 2^63, exact in a double: every double smaller in size rounds to a count that fits an int64.
constexpr double kBeyondInt64 = 9223372036854775808.0;

// `total` + `delta` (0 or more), stopping at the largest tick instead of wrapping.
Ticks AddTicks(Ticks total, Ticks delta)
{
    return total > kLargestTick - delta ? kLargestTick : total + delta;
}
} // namespace

Ticks SecondsToTicks(double seconds)
{
    const double ticks = seconds * static_cast<double>(kTicksPerSecond);
    if (std::isnan(ticks)) return 0;
    if (ticks >= kBeyondInt64) return kLargestTick;
    if (ticks <= -kBeyondInt64) return -kLargestTick;
    return static_cast<Ticks>(std::llround(ticks));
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

std::optional<int64_t> FramesInSeconds(double seconds, Ticks frameTicks)
{
    if (frameTicks <= 0) return std::nullopt;
    const double frames = seconds * static_cast<double>(kTicksPerSecond) / static_cast<double>(frameTicks);
    if (!(frames >= 0.0 && frames < kBeyondInt64)) return std::nullopt; // NaN fails too
    return static_cast<int64_t>(std::llround(frames));
}

void Time::SetTimeScale(float scale)
{
    _timeScale = scale >= 0.0f ? std::min(scale, kMaxTimeScale) : 0.0f; // NaN fails the comparison
}

void Time::Advance(Ticks realDelta)
{
    _realDelta = std::clamp(realDelta, Ticks{0}, kMaxFrameTicks);
    // At most kMaxFrameTicks x kMaxTimeScale, far inside the range of a tick count.
    _gameDelta = _timeScale == 1.0f ? _realDelta
                                    : static_cast<Ticks>(std::llround(static_cast<double>(_realDelta) * _timeScale));
    _realTicks = AddTicks(_realTicks, _realDelta);
    _gameTicks = AddTicks(_gameTicks, _gameDelta);
    _fixedAccumulator = AddTicks(_fixedAccumulator, _gameDelta);
    ++_frameCount;
}

int Time::TakeFixedSteps()
{
    // Bounded so that a long stall or a high time scale cannot queue an avalanche of physics steps.
    int steps = 0;
    while (_fixedAccumulator >= _fixedStep && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= _fixedStep;
        ++steps;
    }
    if (_fixedAccumulator >= _fixedStep) _fixedAccumulator = 0; // a stall: drop the backlog, keep nothing owed
    return steps;
}

} // namespace platform
