#pragma once
// A headless engine with helpers to build pages of scale elements, and a page that records its
// hooks and events in one list, in the order they happen.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "pages/Page_ORV.h"
#include "pages/ScaleElement_ORV.h"
#include "ui/CanvasGroup.h"

namespace Orvella::testing {

using Calls = std::vector<std::string>;

// Notes "name.OnShown" and "name.OnHidden" from its hooks and counts StartShowing calls.
class RecordingPage : public platform::ComponentOf<RecordingPage, Page_ORV> {
public:
    std::string name;
    Calls* calls = nullptr;
    int startShowingCalls = 0;

    void StartShowing() override
    {
        ++startShowingCalls;
        Page_ORV::StartShowing();
    }

protected:
    void OnShown() override { calls->push_back(name + ".OnShown"); }
    void OnHidden() override { calls->push_back(name + ".OnHidden"); }
};

class PageTest : public ::testing::Test {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    // Long enough for any transition here to end.
    void Settle() { Frames(150); }

    // A page on an object of its own with one child per duration, each carrying a scale element
    // that shows from nothing. Its events note "name.shown" and "name.hidden".
    RecordingPage* MakePage(const std::string& name, bool active, std::initializer_list<float> durations = {0.5f})
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetActive(active);
        object->AddComponent<platform::CanvasGroup>();
        int part = 0;
        for (const float seconds : durations) {
            platform::SceneObject* child = world.CreateObject(name + ".part" + std::to_string(part++), object);
            auto* element = child->AddComponent<ScaleElement_ORV>();
            element->_showStartScale = glm::vec3(0.0f);
            element->SetDuration(seconds);
        }
        auto* page = object->AddComponent<RecordingPage>();
        page->name = name;
        page->calls = &calls;
        page->OnShownEvent.Add([this, name] { calls.push_back(name + ".shown"); });
        page->OnHiddenEvent.Add([this, name] { calls.push_back(name + ".hidden"); });
        return page;
    }

    // A page that has been shown and hidden once, so its elements read Hidden; calls cleared.
    RecordingPage* MakeHiddenPage(const std::string& name, std::initializer_list<float> durations = {0.5f})
    {
        RecordingPage* page = MakePage(name, true, durations);
        page->StartHiding();
        Settle();
        calls.clear();
        return page;
    }

    static bool Interactable(const Page_ORV& page)
    {
        return page.Owner().GetComponent<platform::CanvasGroup>()->interactable;
    }

    Calls Take() { return std::exchange(calls, {}); }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    Calls calls;
};

} // namespace Orvella::testing
