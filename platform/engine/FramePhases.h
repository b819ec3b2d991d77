#pragma once
// The phases of one frame, in the order they run: the one list Engine::Frame walks, and any
// frame driven by hand (tests) walks too, so the order is written nowhere else.
//   FramePhase      - one phase of the frame
//   kFramePhases    - the frame, in order
//   FixedStepPhase  - one phase of a fixed step
//   kFixedStepPhases - one fixed step, in order; FramePhase::FixedSteps runs it once per step due
//
// What each phase does (everything else relies on this order):
//   Time        - game and real time advance (game time under the time scale)
//   Input       - the frame's pointer, joystick and keys become current; the UI delivers the
//                 frame's pointer events (ui/UiSystem.h); then the on-screen joystick follows
//                 the pointer (a press over a UI control never moves it)
//   SceneLoads  - a background load builds, or activates once allowed
//   FirstFrame  - OnFirstFrame of components enabled since the last frame
//   FixedSteps  - the fixed steps due in game time (one a frame headless at time scale 1):
//                   FixedUpdate  - FixedUpdate of components
//                   FixedTweens  - fixed-phase tweens advance
//                   Physics      - the physics step with its trigger notifications
//   Update      - Update of components
//   Navigation  - navigation agents move
//   Routines    - routine waits that are over resume
//   Tweens      - normal-phase tweens advance (manual ones only through ManualUpdate)
//   LateUpdate  - LateUpdate of components
//   LateTweens  - late-phase tweens advance
//   Destruction - queued destruction is carried out
//   Prefs       - the frame's preference writes are committed in one transaction
//   Audio       - the audio device renders the frame

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

enum class FramePhase : uint8_t {
    Time,
    Input,
    SceneLoads,
    FirstFrame,
    FixedSteps,
    Update,
    Navigation,
    Routines,
    Tweens,
    LateUpdate,
    LateTweens,
    Destruction,
    Prefs,
    Audio,
};

inline constexpr std::array kFramePhases{
    FramePhase::Time,       FramePhase::Input,      FramePhase::SceneLoads, FramePhase::FirstFrame,
    FramePhase::FixedSteps, FramePhase::Update,     FramePhase::Navigation, FramePhase::Routines,
    FramePhase::Tweens,     FramePhase::LateUpdate, FramePhase::LateTweens, FramePhase::Destruction,
    FramePhase::Prefs,      FramePhase::Audio,
};

enum class FixedStepPhase : uint8_t {
    FixedUpdate,
    FixedTweens,
    Physics,
};

inline constexpr std::array kFixedStepPhases{
    FixedStepPhase::FixedUpdate,
    FixedStepPhase::FixedTweens,
    FixedStepPhase::Physics,
};

namespace detail {
// Each of the enum's values 0..N-1 exactly once: no phase left out, none run twice.
template <typename Phase, size_t N>
constexpr bool EachPhaseOnce(const std::array<Phase, N>& phases)
{
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<size_t>(phases[i]) >= N) return false;
        for (size_t j = i + 1; j < N; ++j) {
            if (phases[i] == phases[j]) return false;
        }
    }
    return true;
}
} // namespace detail

static_assert(detail::EachPhaseOnce(kFramePhases) && static_cast<size_t>(FramePhase::Audio) + 1 == kFramePhases.size());
static_assert(detail::EachPhaseOnce(kFixedStepPhases) &&
              static_cast<size_t>(FixedStepPhase::Physics) + 1 == kFixedStepPhases.size());

} // namespace platform
