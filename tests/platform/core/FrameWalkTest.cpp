// The per-frame phases walk only the components whose type overrides their hook, and call them
// exactly as a walk over every component would: same order, same switches mid-phase.
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

// Records "name.Hook" for the hooks its subclass overrides; overrides none itself.
class Noting : public Component {
public:
    std::string name;
    Calls* calls = nullptr;
    std::function<void(Noting&)> onUpdate;

protected:
    void Note(const char* hook)
    {
        calls->push_back(name + "." + hook);
        if (onUpdate && std::string_view(hook) == "Update") onUpdate(*this);
    }
};

class Idle final : public ComponentOf<Idle, Noting> {};

class FixedOnly final : public ComponentOf<FixedOnly, Noting> {
protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

class UpdateOnly : public ComponentOf<UpdateOnly, Noting> {
protected:
    void Update() override { Note("Update"); }
};

// Inherits its base's Update and overrides nothing itself.
class UpdateInherited final : public ComponentOf<UpdateInherited, UpdateOnly> {};

class LateOnly final : public ComponentOf<LateOnly, Noting> {
protected:
    void LateUpdate() override { Note("LateUpdate"); }
};

class EveryHook final : public ComponentOf<EveryHook, Noting> {
protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class FrameWalk : public WorldTest {
protected:
    template <typename T>
    T* Add(std::string name)
    {
        T* component = world.CreateObject(name)->AddComponent<T>();
        component->name = std::move(name);
        component->calls = &calls;
        return component;
    }

    // The calls of a frame but for fixed update, whose steps a frame varies.
    Calls FrameCalls()
    {
        Frame();
        Calls got = Take();
        std::erase_if(got, [](const std::string& call) { return call.ends_with("FixedUpdate"); });
        return got;
    }
};

TEST_F(FrameWalk, EachPhaseCallsTheOverridingComponentsInTheOrderTheyWereAdded)
{
    Add<EveryHook>("all1");
    Add<Idle>("none1");
    Add<LateOnly>("late");
    Add<UpdateOnly>("update");
    Add<Idle>("none2");
    Add<FixedOnly>("fixed");
    Add<UpdateInherited>("inherited");
    Add<EveryHook>("all2");

    // Two frames: the first finds out what the idle ones lack, the second walks without them;
    // both make the same calls.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(FrameCalls(), (Calls{"all1.Update", "update.Update", "inherited.Update", "all2.Update",
                                       "all1.LateUpdate", "late.LateUpdate", "all2.LateUpdate"}))
            << "frame " << frame;
    }
    world.RunFixedUpdate();
    EXPECT_EQ(Take(), (Calls{"all1.FixedUpdate", "fixed.FixedUpdate", "all2.FixedUpdate"}));

    EXPECT_EQ(world.FixedUpdateWalk(), 3u);
    EXPECT_EQ(world.UpdateWalk(), 4u);
    EXPECT_EQ(world.LateUpdateWalk(), 3u);
}

TEST_F(FrameWalk, LaterComponentsOfATypeThatLacksAHookAreNeverWalked)
{
    Add<UpdateOnly>("update");
    Add<Idle>("none");
    Frame();
    EXPECT_EQ(world.UpdateWalk(), 1u);

    for (int i = 0; i < 5; ++i) Add<Idle>("more");
    Add<UpdateOnly>("update2");
    EXPECT_EQ(world.FixedUpdateWalk(), 0u);
    EXPECT_EQ(world.UpdateWalk(), 2u);
    EXPECT_EQ(world.LateUpdateWalk(), 0u);
    Take();
    world.RunUpdate();
    world.RunUpdate(); // the new one starts only in the next frame's first-frame phase
    Frame();
    EXPECT_EQ(Take(), (Calls{"update.Update", "update.Update", "update.Update", "update2.Update"}));
}

// Switches made by an earlier component's Update reach a later one in the same phase, as they
// did when every component was walked.
TEST_F(FrameWalk, SwitchesDuringAPhase_TakeEffectAsBefore)
{
    struct Case {
        const char* what;
        std::function<void(EveryHook& later)> act;
        Calls thisFrame;
        Calls nextFrame;
    };
    const std::vector<Case> cases = {
        {"disabled", [](EveryHook& later) { later.SetEnabled(false); }, {"a.Update", "a.LateUpdate"},
         {"a.Update", "a.LateUpdate"}},
        {"object switched off", [](EveryHook& later) { later.Owner().SetActive(false); }, {"a.Update", "a.LateUpdate"},
         {"a.Update", "a.LateUpdate"}},
        {"destroyed (at the end of the frame)", [&](EveryHook& later) { world.Destroy(&later); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}, {"a.Update", "a.LateUpdate"}},
        {"object destroyed (at the end of the frame)", [&](EveryHook& later) { world.Destroy(&later.Owner()); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}, {"a.Update", "a.LateUpdate"}},
        {"disabled and enabled again", [](EveryHook& later) {
             later.SetEnabled(false);
             later.SetEnabled(true);
         },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}, {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    };
    for (const Case& c : cases) {
        EveryHook* a = Add<EveryHook>("a");
        EveryHook* b = Add<EveryHook>("b");
        FrameCalls();
        bool acted = false;
        a->onUpdate = [&](Noting&) {
            if (!std::exchange(acted, true)) c.act(*b);
        };
        EXPECT_EQ(FrameCalls(), c.thisFrame) << c.what;
        EXPECT_EQ(FrameCalls(), c.nextFrame) << c.what;
        for (SceneObject* root : std::vector<SceneObject*>(world.Roots())) world.Destroy(root);
        FrameCalls();
    }
}

TEST_F(FrameWalk, ComponentAddedDuringAPhase_JoinsFromTheNextFrameInOrder)
{
    EveryHook* a = Add<EveryHook>("a");
    Add<LateOnly>("late");
    FrameCalls();
    a->onUpdate = [&](Noting&) {
        a->onUpdate = nullptr;
        Add<EveryHook>("new");
    };
    EXPECT_EQ(FrameCalls(), (Calls{"a.Update", "a.LateUpdate", "late.LateUpdate"}));
    EXPECT_EQ(FrameCalls(), (Calls{"a.Update", "new.Update", "a.LateUpdate", "late.LateUpdate", "new.LateUpdate"}));
}

} // namespace
} // namespace platform::testing
