/*
 * Runs coroutines cooperatively, frame by frame. Start takes the coroutine frame out of a Routine,
 * lists its shared state and runs it to its first wait; each wait records in that state what it is
 * waiting for, and Tick resumes the routines whose wait IsDue finds over. Finish destroys the
 * frame and marks the state Ended, but the entry stays listed until the outermost Tick ends or
 * StopAll clears the list. A RoutineHandle shares the state, not the frame, so it can still tell
 * that a routine has ended.
 */
#include "routines/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "core/CopyScope.h"
#include "hash/StateHasher.h"
#include "log/Log.h"

namespace platform {

using detail::RoutineState;
using detail::RoutineStatus;
using detail::WaitKind;

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        // The frame held so far is destroyed before the other is taken over; emptying the source
        // keeps each frame with one owner.
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    // Destroys the frame of a routine that was never started; Start leaves the handle empty.
    if (_handle) _handle.destroy();
}

// --- RoutineHandle ---------------------------------------------------------------------------

RoutineHandle::RoutineHandle(const RoutineHandle& other) : _state(CopyScope::Active() ? nullptr : other._state) {}

// While a CopyScope is active the copy comes out empty, as in the copy constructor, so stopping
// through it can't end the original's routine.
RoutineHandle& RoutineHandle::operator=(const RoutineHandle& other)
{
    _state = CopyScope::Active() ? nullptr : other._state;
    return *this;
}

bool RoutineHandle::IsRunning() const
{
    // False as soon as a stop is requested, even if the routine's code is still running towards
    // its next wait.
    return _state && _state->status != RoutineStatus::Ended && !_state->stopRequested;
}

void RoutineHandle::Stop()
{
    if (_state && _state->scheduler) _state->scheduler->RequestStop(*_state);
    _state.reset();
}

bool RoutineHandle::await_ready() const noexcept
{
    // An empty handle or an ended routine doesn't suspend the awaiting one at all, so no frame is
    // lost.
    return !_state || _state->status == RoutineStatus::Ended;
}

void RoutineHandle::Suspend(RoutineState* self) const noexcept
{
    self->wait = {};
    self->wait.kind = WaitKind::Routine;
    // Sharing the state keeps its status readable after the scheduler has dropped the entry.
    self->wait.other = _state;
    if (self->scheduler) self->waitFrame = self->scheduler->GetTime().FrameCount();
}

// --- Waits -----------------------------------------------------------------------------------

namespace {
void LogFailure(Log& log, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log.Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        log.Error("A routine failed with an unknown error.");
    }
}

// Starts each wait from a blank record, so nothing of the previous one reaches IsDue or HashState.
// The frame noted here is what keeps the wait from ending in the same frame.
void BeginWait(RoutineState& state, WaitKind kind)
{
    state.wait = {};
    state.wait.kind = kind;
    if (state.scheduler) state.waitFrame = state.scheduler->GetTime().FrameCount();
}
} // namespace

void WaitSeconds::Record(RoutineState& state) const noexcept
{
    BeginWait(state, WaitKind::GameTicks);
    // The target is absolute: 30 ticks asked for at game tick 100 are over from tick 130. Zero
    // ticks still wait for a later frame.
    state.wait.target = (state.scheduler ? state.scheduler->GetTime().GameTicks() : 0) + ticks;
}

void WaitRealSeconds::Record(RoutineState& state) const noexcept
{
    BeginWait(state, WaitKind::RealTicks);
    state.wait.target = (state.scheduler ? state.scheduler->GetTime().RealTicks() : 0) + ticks;
}

void WaitUntil::Record(RoutineState& state) noexcept
{
    BeginWait(state, WaitKind::Until);
    // The condition is moved out, so one WaitUntil can record one wait. It isn't tested here but
    // in a Tick of a later frame.
    state.wait.condition = std::move(_condition);
}

void NextFrame::Record(RoutineState& state) const noexcept
{
    BeginWait(state, WaitKind::NextFrame);
}

// --- RoutineScheduler ------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler()
{
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t owner)
{
    auto handle = std::exchange(routine._handle, {});
    if (!handle) return {};
    std::shared_ptr<RoutineState> state = handle.promise().state;
    state->scheduler = this;
    state->owner = owner;
    // Listed before it first runs, so a StopAll or StopOwnedBy from its own code finds it.
    _routines.push_back(state);
    // A routine that never waits has already ended when its handle is returned.
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::StopOwnedBy(uint64_t owner)
{
    // Index walk: stopping may finish routines, which never shrinks the list here.
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineState& state = *_routines[i];
        if (state.owner == owner && state.status != RoutineStatus::Ended) RequestStop(state);
    }
}

void RoutineScheduler::StopAll()
{
    for (size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i]->status != RoutineStatus::Ended) RequestStop(*_routines[i]);
    }
    // During a Tick the list must keep its entries for the walk; the outermost Tick removes the
    // ended ones.
    if (_tickDepth == 0) _routines.clear();
}

size_t RoutineScheduler::RunningCount() const
{
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) {
        return s->status != RoutineStatus::Ended && !s->stopRequested;
    }));
}

bool RoutineScheduler::IsDue(const RoutineState& state) const
{
    if (state.status != RoutineStatus::Suspended || state.stopRequested) return false;
    if (_time.FrameCount() <= state.waitFrame) return false; // never in the frame that set it
    switch (state.wait.kind) {
    case WaitKind::GameTicks: return _time.GameTicks() >= state.wait.target;
    case WaitKind::RealTicks: return _time.RealTicks() >= state.wait.target;
    case WaitKind::Until: return state.wait.condition();
    case WaitKind::NextFrame: return true;
    // List order matters: if the awaited routine ends earlier in this walk, a waiter listed after
    // it can go on in the same Tick, one listed before it in the next.
    case WaitKind::Routine: return !state.wait.other || state.wait.other->status == RoutineStatus::Ended;
    case WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::Tick()
{
    // A routine may call Tick itself; the depth leaves the clean-up to the outermost call.
    ++_tickDepth;
    // Routines started during the walk were already run up to their first wait; they are
    // appended and, since their waits began in this frame, not due yet.
    for (size_t i = 0; i < _routines.size(); ++i) {
        // A copy of the pointer, because a resumed routine may start others and make the list
        // reallocate.
        std::shared_ptr<RoutineState> state = _routines[i];
        bool due = false;
        try {
            due = IsDue(*state);
        } catch (...) {
            // A wait condition that throws ends its routine, as a throw inside the routine does.
            LogFailure(_log, std::current_exception());
            Finish(*state);
        }
        if (due) Resume(*state);
    }
    --_tickDepth;
    if (_tickDepth == 0) {
        std::erase_if(_routines, [](const auto& s) { return s->status == RoutineStatus::Ended; });
    }
}

void RoutineScheduler::Resume(RoutineState& state)
{
    // Set before resuming, so that a stop requested from inside only leaves a flag instead of
    // destroying the executing frame.
    state.status = RoutineStatus::Running;
    state.wait.condition = nullptr;
    state.wait.other.reset();
    state.coroutine.resume();
    // The state holds an untyped handle; the typed one is rebuilt from its address to reach the
    // promise.
    auto handle = std::coroutine_handle<Routine::promise_type>::from_address(state.coroutine.address());
    if (handle.done() || state.stopRequested) {
        // Logged before Finish, which destroys the promise holding the error. A stopped routine
        // that isn't done is destroyed at its wait: its locals are destructed, the code after the
        // wait never runs.
        if (handle.done() && handle.promise().error) LogFailure(_log, handle.promise().error);
        Finish(state);
    } else {
        state.status = RoutineStatus::Suspended;
    }
}

void RoutineScheduler::RequestStop(RoutineState& state)
{
    if (state.status == RoutineStatus::Ended) return;
    state.stopRequested = true;
    // A running routine ends at its next wait (Resume sees the request).
    if (state.status != RoutineStatus::Running) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state)
{
    // Marked first, so a stop requested by a destructor in the frame returns at once.
    state.status = RoutineStatus::Ended;
    state.wait = {};
    if (state.coroutine) {
        // The frame owns the promise, which owns a reference to this state; keep the state
        // alive until the frame is gone.
        auto keep = std::coroutine_handle<Routine::promise_type>::from_address(state.coroutine.address()).promise().state;
        // Emptied before destroying, so a nested call can't destroy the frame twice.
        std::coroutine_handle<> coroutine = std::exchange(state.coroutine, {});
        coroutine.destroy();
    }
    // Ended entries leave the list at the end of the next Tick, so index walks stay valid.
}

void RoutineScheduler::HashState(StateHasher& hasher) const
{
    for (const auto& state : _routines) {
        // Ended entries are skipped because how long they stay listed depends on clean-up. The
        // rest are hashed in list order, so starting the same routines in another order can change
        // the hash.
        if (state->status == detail::RoutineStatus::Ended) continue;
        hasher.Add(static_cast<int>(state->status));
        hasher.Add(state->stopRequested);
        hasher.Add(state->waitFrame);
        hasher.Add(static_cast<int>(state->wait.kind));
        hasher.Add(state->wait.target);
    }
}

} // namespace platform
