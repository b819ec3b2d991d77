#pragma once
// An engine with helpers to build UI trees and drive the pointer one frame at a time, and a
// component that records the pointer events it receives.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/PointerEvents.h"
#include "ui/RectTransform.h"

namespace platform::testing {

using Calls = std::vector<std::string>;

// Records "name.event" for every pointer event it handles.
class PointerRecorder : public ComponentOf<PointerRecorder>,
                        public IPointerDownHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    PointerRecorder() = default;
    PointerRecorder(std::string name, Calls* calls) : name(std::move(name)), calls(calls) {}

    std::string name;
    Calls* calls = nullptr;
    std::vector<PointerEventData> received;

    void OnPointerDown(const PointerEventData& data) override { Note("down", data); }
    void OnPointerClick(const PointerEventData& data) override { Note("click", data); }
    void OnBeginDrag(const PointerEventData& data) override { Note("begin", data); }
    void OnDrag(const PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Note("end", data); }

private:
    void Note(const char* event, const PointerEventData& data)
    {
        if (calls) calls->push_back(name + "." + event);
        received.push_back(data);
    }
};

// Handles clicks only, so other events pass it by.
class ClickRecorder : public ComponentOf<ClickRecorder>, public IPointerClickHandler {
public:
    ClickRecorder() = default;
    ClickRecorder(std::string name, Calls* calls) : name(std::move(name)), calls(calls) {}
    std::string name;
    Calls* calls = nullptr;
    void OnPointerClick(const PointerEventData&) override { calls->push_back(name + ".click"); }
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

inline void ExpectNear(const Rect& actual, const Rect& expected, const std::string& what)
{
    ExpectNear(actual.min, expected.min, what + ": min");
    ExpectNear(actual.size, expected.size, what + ": size");
}

class UiTest : public ::testing::Test {
protected:
    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        SceneObject* object = world.CreateObject(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }

    // A rectangle at a fixed place in its parent: anchored and pivoted at the lower-left corner.
    RectTransform* MakeRect(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
    {
        RectTransform* rt = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    // A touch target: a rectangle with an image.
    Image* MakeTarget(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size)
    {
        return MakeRect(name, parent, position, size)->Owner().AddComponent<Image>();
    }

    Calls HitNames(glm::vec2 point)
    {
        Calls names;
        for (const Graphic* graphic : ui.RaycastAll(point)) names.push_back(graphic->Owner().Name());
        return names;
    }

    // Each queues one pointer event and runs the frame it takes effect in.
    void Press(glm::vec2 point)
    {
        input.PressPointer(point);
        engine.Frame();
    }
    void Move(glm::vec2 point)
    {
        input.MovePointer(point);
        engine.Frame();
    }
    void Release()
    {
        input.ReleasePointer();
        engine.Frame();
    }
    void Tap(glm::vec2 point)
    {
        input.PressPointer(point);
        input.ReleasePointer();
        engine.Frame();
    }

    Calls Take() { return std::exchange(calls, {}); }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    UiSystem& ui = engine.GetUi();
    Input& input = engine.GetInput();
    Calls calls;
};

} // namespace platform::testing
