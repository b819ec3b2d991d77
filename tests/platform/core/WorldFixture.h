#pragma once
// A world driven by hand one frame at a time, and a component that records its lifecycle calls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/World.h"
#include "engine/FramePhases.h"
#include "log/Log.h"
#include "time/Time.h"

namespace platform::testing {

using Calls = std::vector<std::string>;

// Records "Name.Hook" into a shared list; each hook can run an extra action.
class Recorder : public ComponentOf<Recorder> {
public:
    Recorder() = default;
    Recorder(std::string name, Calls* calls, std::function<void(Recorder&)> onCreated = nullptr)
        : name(std::move(name)), calls(calls), onCreated(std::move(onCreated)) {}

    std::string name;
    Calls* calls = nullptr;
    std::function<void(Recorder&)> onCreated;
    std::function<void(Recorder&)> onEnabled;
    std::function<void(Recorder&)> onFirstFrame;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDisabled;
    std::function<void(Recorder&)> onDestroyed;

protected:
    void OnCreated() override { Note("OnCreated", onCreated); }
    void OnBecameEnabled() override { Note("OnBecameEnabled", onEnabled); }
    void OnFirstFrame() override { Note("OnFirstFrame", onFirstFrame); }
    void FixedUpdate() override { Note("FixedUpdate", nullptr); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", nullptr); }
    void OnBecameDisabled() override { Note("OnBecameDisabled", onDisabled); }
    void OnDestroyed() override { Note("OnDestroyed", onDestroyed); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action)
    {
        if (calls) calls->push_back(name + "." + hook);
        if (action) action(*this);
    }
};

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { log.AddSink(&sink); }

    // The engine's frame as far as a bare world goes: the same phase list, in the same order.
    void Frame()
    {
        for (const FramePhase phase : kFramePhases) {
            switch (phase) {
            case FramePhase::Time: time.Advance(kTicksPerSecond / 60); break;
            case FramePhase::SceneLoads: world.ProgressSceneLoads(); break;
            case FramePhase::FirstFrame: world.RunFirstFrameCalls(); break;
            case FramePhase::FixedSteps:
                for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
                    for (const FixedStepPhase step : kFixedStepPhases) {
                        switch (step) {
                        case FixedStepPhase::FixedUpdate: world.RunFixedUpdate(); break;
                        case FixedStepPhase::FixedTweens:
                        case FixedStepPhase::Physics: break;
                        }
                    }
                }
                break;
            case FramePhase::Update: world.RunUpdate(); break;
            case FramePhase::Routines: world.RunRoutines(); break;
            case FramePhase::LateUpdate: world.RunLateUpdate(); break;
            case FramePhase::Destruction: world.FlushDestroyed(); break;
            // A bare world has no input, navigation, tweens, preferences or audio.
            case FramePhase::Input:
            case FramePhase::Navigation:
            case FramePhase::Tweens:
            case FramePhase::LateTweens:
            case FramePhase::Prefs:
            case FramePhase::Audio: break;
            }
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame();
    }

    Recorder* AddRecorder(SceneObject* object, std::string name)
    {
        return object->AddComponent<Recorder>(std::move(name), &calls);
    }

    // The calls recorded since the last Take.
    Calls Take() { return std::exchange(calls, {}); }

    // Declared before the world: its destruction still records and logs.
    Time time;
    Log log;
    CapturingSink sink;
    Calls calls;
    World world{time, log};
};

} // namespace platform::testing
