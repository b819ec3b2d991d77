#pragma once
// The UI test engine with what the UI library's tests share: frames, a canvas with elements (a
// rect transform with an image), an animation that records the calls it gets, and a vibration
// client that records what it is asked to play.

#include <memory>
#include <string>
#include <vector>

#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "platform/ui/UiFixture.h"
#include "tween/Tween.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI::testing {

using platform::testing::Calls;

// Notes "name.Play", "name.Stop", ... for each call.
class RecordingAnimation : public platform::ComponentOf<RecordingAnimation, UIAnimation> {
public:
    RecordingAnimation(std::string name, Calls* calls) : name(std::move(name)), calls(calls) {}

    void Play() override { Note("Play"); }
    void TogglePause() override { Note("TogglePause"); }
    void Stop() override { Note("Stop"); }
    void Complete() override { Note("Complete"); }

    std::string name;
    Calls* calls;

private:
    void Note(const char* call) { calls->push_back(name + "." + call); }
};

class UiLibraryTest : public platform::testing::UiTest {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    // A 100 x 100 element under the canvas: a rect transform and an image (a touch target).
    platform::SceneObject& MakeElement(const std::string& name, glm::vec2 position = {0, 0})
    {
        return MakeTarget(name, canvas->Owner(), position, {100, 100})->Owner();
    }

    platform::Tweens& tweens = engine.GetTweens();
    platform::Canvas* canvas = MakeCanvas("Canvas");
};

class RecordingVibroClient final : public Tovrin::VibroClient {
public:
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    void Init(platform::World&) override {}
    void Call(Tovrin::VibroType type) override { calls.push_back(type); }

    bool enabled = true;
    std::vector<Tovrin::VibroType> calls;
};

// The vibration manager, when first reached, forwards to `vibro`.
class VibrationTest : public UiLibraryTest {
protected:
    VibrationTest()
    {
        auto settings = std::make_shared<Tovrin::TovrinSettings>();
        settings->vibro.client = vibro;
        engine.GetResources().Add(Tovrin::TovrinSettings::ResourcesPath(), settings);
    }

    std::shared_ptr<RecordingVibroClient> vibro = std::make_shared<RecordingVibroClient>();
};

} // namespace Sendrik::UI::testing
