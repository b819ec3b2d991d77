/*
 * Follows the pointer frame by frame and keeps one record per press: reset on down, advanced while
 * held, reset again after release. Events carry the record as it stands when they are raised, so
 * the order of raising and updating in Update decides what listeners see.
 */
#include "framework/input/InputController.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/World.h"
#include "engine/RunningEngine.h"
#include "framework/boot/TovrinSettings.h"
#include "input/Input.h"
#include "log/Log.h"
#include "time/Time.h"

namespace Tovrin {

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled)
{
    MouseData data;
    data._touchTimeScaled = touchTime;
    data._touchTimeUnscaled = touchTimeUnscaled;
    return data;
}

MouseData MouseData::GetDefaultFromUpdate()
{
    const platform::Time& time = platform::EngineTime();
    return GetDefault(static_cast<float>(time.GameTime()), static_cast<float>(time.RealTime()));
}

MouseData::MouseData(const MouseData& previous, glm::vec2 position)
    : _isTouching(true), _touchTimeScaled(previous._touchTimeScaled), _touchTimeUnscaled(previous._touchTimeUnscaled),
      _previousFramePosition(position)
{
    // The first held frame has no previous position and gives a zero delta. Moving from (10, 10)
    // to (13, 14) then gives a frame delta of (3, 4) and adds 5 to the distance; moving straight
    // back returns the summed delta to zero while the distance reaches 10.
    _frameDragDelta = previous._previousFramePosition ? position - *previous._previousFramePosition : glm::vec2(0.0f);
    _summaryDragDelta = previous._summaryDragDelta + _frameDragDelta;
    _summaryDragDistance = previous._summaryDragDistance + glm::length(_frameDragDelta);
}

glm::vec2 MouseData::Position() const
{
    return platform::EngineInput().Pointer().position;
}

float MouseData::TouchDurationScaled() const
{
    return static_cast<float>(platform::EngineTime().GameTime()) - _touchTimeScaled;
}

float MouseData::TouchDurationUnscaled() const
{
    return static_cast<float>(platform::EngineTime().RealTime()) - _touchTimeUnscaled;
}

void InputController::OnCreated()
{
    if (!Slot::Register(*this, DuplicateHandling::DeactivateThenDestroy)) return;
    platform::Input& input = GetWorld().GetInput();
    input.SetMultiTouchEnabled(TovrinSettings::Instance()->input.multitouchEnabled);
    GetWorld().GetLog().Info(fmt::format("Tovrin -> InputController -> {} = '{}'", platform::Input::kMultiTouchSwitchName,
                                     input.MultiTouchEnabled() ? "True" : "False"));
    _mouseData = MouseData::GetDefaultFromUpdate();
}

void InputController::Update()
{
    const platform::PointerState& pointer = GetWorld().GetInput().Pointer();
    if (pointer.down) {
        _mouseData = MouseData::GetDefaultFromUpdate();
        _onMouseTouched.Raise(_mouseData);
    }
    if (pointer.held) {
        // Raised before this frame's movement is added, so the drag values trail the pointer by
        // one frame, while Position() is read live.
        _onMouseHold.Raise(_mouseData);
        _mouseData = MouseData(_mouseData, pointer.position);
    }
    if (pointer.up) {
        // Must precede the reset, or listeners would lose the finished press's drag and start
        // times.
        _onMouseReleased.Raise(_mouseData);
        _mouseData = MouseData::GetDefaultFromUpdate();
    }
}

} // namespace Tovrin
