#pragma once
// Resumable step sequences on C++20 coroutines.
//   Routine          - the return type of a routine function; hand it to a scheduler to run it
//   RoutineHandle    - a weak handle to a started routine: stop it, ask whether it runs, await it
//   Wait...          - what a routine can co_await: game seconds, real seconds, a condition,
//                      the next frame, or another routine (co_await handle)
//   RoutineScheduler - runs started routines and resumes them once per frame
//
// Rules, relied on everywhere:
//   1. A started routine runs at once, inside the start call, up to its first wait.
//   2. A wait is checked once per frame, in the routine phase, never in the frame that set it;
//      WaitUntil tests its condition at once as well, and does not suspend when it holds.
//   3. Waits count integer ticks: WaitSeconds(1) at 60 frames a second resumes after 60 frames.
//   4. Stopping an ended or stopped routine is harmless. A routine stopped while it is running
//      (it stops itself, or deactivates its owner) runs on to its next wait, then ends.
//   5. Routines resume in the order they were started. Take coroutine parameters by value:
//      a reference to a temporary dangles once the routine suspends.
//   6. Nothing that owns memory is made as a temporary inside a co_await expression (g++ 12
//      destroys such temporaries twice); WaitUntil enforces it for its condition.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "time/Time.h"

namespace platform {

class Log;
class RoutineScheduler;
class StateHasher;

namespace detail {

enum class WaitKind { None, GameTicks, RealTicks, Until, NextFrame, Routine };
enum class RoutineStatus { Created, Running, Suspended, Ended };

struct RoutineState;

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    Ticks target = 0;                          // GameTicks / RealTicks: resume at or after it
    std::function<bool()> condition;           // Until
    std::shared_ptr<RoutineState> other;       // Routine
};

struct RoutineState {
    std::coroutine_handle<> coroutine;
    RoutineStatus status = RoutineStatus::Created;
    bool stopRequested = false;
    uint64_t owner = 0;        // an opaque owner key (a component's id), 0 for none
    int64_t waitFrame = 0;     // the frame in which the current wait began
    WaitSpec wait;
    RoutineScheduler* scheduler = nullptr;
};

} // namespace detail

class Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
        std::exception_ptr error;

        Routine get_return_object()
        {
            auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
            state->coroutine = handle;
            return Routine(handle);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine(); // a routine never started is discarded here

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    // A copy made while an instantiate copies components is empty: the copy runs no routine.
    RoutineHandle(const RoutineHandle& other);
    RoutineHandle& operator=(const RoutineHandle& other);
    RoutineHandle(RoutineHandle&&) noexcept = default;
    RoutineHandle& operator=(RoutineHandle&&) noexcept = default;
    // True while the routine has not ended (and has not been stopped).
    bool IsRunning() const;
    // Ends the routine (see rule 4); the handle becomes empty.
    void Stop();
    bool IsEmpty() const { return _state == nullptr; }
    // The owner key given to Start (0 for none or an empty handle).
    uint64_t Owner() const { return _state ? _state->owner : 0; }

    // co_await handle: resume once that routine has ended.
    bool await_ready() const noexcept;
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        Suspend(self.promise().state.get());
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    void Suspend(detail::RoutineState* self) const noexcept;
    std::shared_ptr<detail::RoutineState> _state;
};

// The awaitable waits. Each records itself in the awaiting routine's state.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : ticks(SecondsToTicks(seconds)) {}
    explicit WaitSeconds(float seconds) : ticks(SecondsToTicks(seconds)) {}
    Ticks ticks;
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        Record(*self.promise().state);
    }
    void await_resume() const noexcept {}
    void Record(detail::RoutineState& state) const noexcept;
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(double seconds) : ticks(SecondsToTicks(seconds)) {}
    explicit WaitRealSeconds(float seconds) : ticks(SecondsToTicks(seconds)) {}
    Ticks ticks;
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        Record(*self.promise().state);
    }
    void await_resume() const noexcept {}
    void Record(detail::RoutineState& state) const noexcept;
};

class WaitUntil {
public:
    // g++ 12 destroys a temporary made inside a co_await expression twice, so a condition given
    // in place must be trivially destructible: capture pointers or references, not owners. A
    // condition that must own something goes in a named std::function first.
    template <typename F>
        requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& condition) : _condition(std::forward<F>(condition))
    {
        using Condition = std::remove_cvref_t<F>;
        static_assert(std::is_same_v<Condition, std::function<bool()>> || std::is_trivially_destructible_v<Condition>,
                      "a WaitUntil condition written in place captures only pointers, references and plain values");
    }

    bool await_ready() const { return _condition(); }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        Record(*self.promise().state);
    }
    void await_resume() const noexcept {}
    void Record(detail::RoutineState& state) noexcept;

private:
    std::function<bool()> _condition;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        Record(*self.promise().state);
    }
    void await_resume() const noexcept {}
    void Record(detail::RoutineState& state) const noexcept;
};

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : _time(time), _log(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` up to its first wait (rule 1). `owner` groups routines for StopOwnedBy.
    RoutineHandle Start(Routine routine, uint64_t owner = 0);
    // Ends every routine of `owner`.
    void StopOwnedBy(uint64_t owner);
    void StopAll();
    // The routine phase of a frame: resumes every routine whose wait is over.
    void Tick();

    size_t RunningCount() const;
    // Where each routine that has not ended stands, in start order: its wait and since when.
    void HashState(StateHasher& hasher) const;
    const Time& GetTime() const { return _time; }

private:
    friend class RoutineHandle;
    void Resume(detail::RoutineState& state);
    void RequestStop(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    bool IsDue(const detail::RoutineState& state) const;

    const Time& _time;
    Log& _log;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    int _tickDepth = 0;
};

} // namespace platform
