#pragma once
// The framework's raw pointer-input service.
//   IMouseData        - what a press record tells
//   MouseData         - the record of the current press of the primary pointer (a value; its
//                       live readings, time and pointer, are the running engine's)
//   IInputController  - the record and the touched / held / released events
//   InputController   - the service manager; follows the pointer every frame

#include <glm/vec2.hpp>
#include <optional>

#include "core/Component.h"
#include "core/Event.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class IMouseData {
public:
    virtual ~IMouseData() = default;
    virtual bool IsTouching() const = 0;
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    virtual float SummaryDragDistance() const = 0;
    virtual glm::vec2 SummaryDragDelta() const = 0;
    virtual glm::vec2 FrameDragDelta() const = 0;
    virtual glm::vec2 Position() const = 0; // live from the engine, not from the record
    virtual std::optional<glm::vec2> PrevMousePos() const = 0;
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;
};

class MouseData final : public IMouseData {
public:
    // A fresh record: not touching, the given times, no previous position, no drag.
    static MouseData GetDefault(float touchTime, float touchTimeUnscaled);
    // GetDefault with the current game time and real time.
    static MouseData GetDefaultFromUpdate();
    // The next record of a press: `previous` followed to the pointer at `position`.
    MouseData(const MouseData& previous, glm::vec2 position);
    MouseData(const MouseData&) = default;
    MouseData& operator=(const MouseData&) = default;

    bool IsTouching() const override { return _isTouching; }
    float TouchTimeScaled() const override { return _touchTimeScaled; }
    float TouchTimeUnscaled() const override { return _touchTimeUnscaled; }
    float SummaryDragDistance() const override { return _summaryDragDistance; }
    glm::vec2 SummaryDragDelta() const override { return _summaryDragDelta; }
    glm::vec2 FrameDragDelta() const override { return _frameDragDelta; }
    glm::vec2 Position() const override;
    std::optional<glm::vec2> PrevMousePos() const override { return _previousFramePosition; }
    float TouchDurationScaled() const override;
    float TouchDurationUnscaled() const override;

private:
    MouseData() = default;

    bool _isTouching = false;
    float _touchTimeScaled = 0.0f;
    float _touchTimeUnscaled = 0.0f;
    std::optional<glm::vec2> _previousFramePosition;
    float _summaryDragDistance = 0.0f; // screen pixels
    glm::vec2 _summaryDragDelta{0.0f};
    glm::vec2 _frameDragDelta{0.0f};
};

class IInputController {
public:
    virtual ~IInputController() = default;
    virtual MouseData GetMouseData() const = 0; // a copy
    virtual platform::Event<MouseData>& OnMouseTouchedEvent() = 0;
    virtual platform::Event<MouseData>& OnMouseHoldEvent() = 0;
    virtual platform::Event<MouseData>& OnMouseReleasedEvent() = 0;
};

class InputController final : public platform::ComponentOf<InputController>, public IInputController {
public:
    static IInputController* Instance() { return Slot::Get("InputController"); }
    static void SetInstance(IInputController* controller) { Slot::Set(controller); }

    MouseData GetMouseData() const override { return _mouseData; }
    platform::Event<MouseData>& OnMouseTouchedEvent() override { return _onMouseTouched; }
    platform::Event<MouseData>& OnMouseHoldEvent() override { return _onMouseHold; }
    platform::Event<MouseData>& OnMouseReleasedEvent() override { return _onMouseReleased; }

protected:
    void OnCreated() override;
    void OnDestroyed() override { Slot::Unregister(*this); }
    void Update() override;

private:
    using Slot = ServiceSlot<InputController, IInputController>;

    MouseData _mouseData = MouseData::GetDefault(0.0f, 0.0f);
    platform::Event<MouseData> _onMouseTouched;
    platform::Event<MouseData> _onMouseHold;
    platform::Event<MouseData> _onMouseReleased;
};

} // namespace Tovrin
