// The engine's components sit in their system exactly while they are active and enabled:
// switching on and off, destroying while enabled or not, and a component whose derived class
// swallows OnBecameDisabled each leave the system's list right.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "ui/Canvas.h"
#include "ui/UiSystem.h"

namespace platform::testing {
namespace {

// Components whose OnBecameDisabled never reaches the base: they leave only as they are destroyed.
class ForgetfulBox : public ComponentOf<ForgetfulBox, BoxCollider> {
protected:
    void OnBecameDisabled() override {}
};
class ForgetfulCamera : public ComponentOf<ForgetfulCamera, Camera> {
protected:
    void OnBecameDisabled() override {}
};
class ForgetfulCanvas : public ComponentOf<ForgetfulCanvas, Canvas> {
protected:
    void OnBecameDisabled() override {}
};

// One kind of member: how to add one (plain or forgetful) and how many its system holds.
struct Kind {
    const char* name;
    std::function<Component*(SceneObject&, bool forgetful)> add;
    // Asks the system and not the component, so an entry left behind in the system's list shows
    // up.
    std::function<size_t(Engine&)> members;
};

// A row added here goes through every step of the first test. The forgetful flag chooses the
// derived class that swallows OnBecameDisabled.
const Kind kKinds[] = {
    {"collider in the physics",
     [](SceneObject& o, bool forgetful) -> Component* {
         return forgetful ? static_cast<Component*>(o.AddComponent<ForgetfulBox>()) : o.AddComponent<BoxCollider>();
     },
     [](Engine& e) { return e.GetPhysics().ColliderCount(); }},
    {"camera in the render",
     [](SceneObject& o, bool forgetful) -> Component* {
         return forgetful ? static_cast<Component*>(o.AddComponent<ForgetfulCamera>()) : o.AddComponent<Camera>();
     },
     [](Engine& e) { return e.GetRender().Cameras().size(); }},
    {"canvas in the UI",
     [](SceneObject& o, bool forgetful) -> Component* {
         return forgetful ? static_cast<Component*>(o.AddComponent<ForgetfulCanvas>()) : o.AddComponent<Canvas>();
     },
     [](Engine& e) { return e.GetUi().Canvases().size(); }},
};

// One thing done to a freshly added member. The action gets the engine, the object and the
// component, so a step can switch or destroy at either level.
struct Step {
    const char* name;
    bool forgetful;
    std::function<void(Engine&, SceneObject&, Component&)> act;
    size_t members; // after the step and a frame
};

TEST(SystemMembership, EachKindSitsInItsSystemExactlyWhileActiveAndEnabled)
{
    // The forgetful rows only destroy, because such a component does not leave when it is
    // disabled: destruction itself has to take it off the list.
    const Step steps[] = {
        {"added enabled", false, [](Engine&, SceneObject&, Component&) {}, 1},
        {"component disabled", false, [](Engine&, SceneObject&, Component& c) { c.SetEnabled(false); }, 0},
        {"disabled, enabled again", false,
         [](Engine&, SceneObject&, Component& c) {
             // Leaving and joining again must give exactly one entry, neither none nor two.
             c.SetEnabled(false);
             c.SetEnabled(true);
         },
         1},
        {"object switched off", false, [](Engine&, SceneObject& o, Component&) { o.SetActive(false); }, 0},
        {"destroyed while enabled", false, [](Engine& e, SceneObject&, Component& c) { e.GetWorld().Destroy(&c); }, 0},
        {"object destroyed while enabled", false,
         [](Engine& e, SceneObject& o, Component&) { e.GetWorld().Destroy(&o); }, 0},
        {"destroyed while disabled", false,
         [](Engine& e, SceneObject&, Component& c) {
             // The component has left its system by the time it is destroyed, so leaving a second
             // time must do no harm.
             c.SetEnabled(false);
             e.GetWorld().Destroy(&c);
         },
         0},
        {"never got OnBecameDisabled, then destroyed", true,
         [](Engine& e, SceneObject&, Component& c) { e.GetWorld().Destroy(&c); }, 0},
        {"never got OnBecameDisabled, object destroyed", true,
         [](Engine& e, SceneObject& o, Component&) { e.GetWorld().Destroy(&o); }, 0},
    };
    for (const Kind& kind : kKinds) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(kind.name) + ": " + step.name);
            // Each pairing of kind and step gets its own engine, so the counts start from nothing
            // and a failed step cannot spoil the next.
            Engine engine{EngineSettings{}};
            SceneObject& object = *engine.GetWorld().CreateObject("Member");
            Component& member = *kind.add(object, step.forgetful);
            // Checked before any frame has run. Without this, a member that never joined would
            // pass all the steps that expect 0.
            ASSERT_EQ(kind.members(engine), 1u) << "joins as it is added";
            step.act(engine, object, member);
            engine.Frame();
            // The step may have destroyed the object and the component, so after the frame only
            // the system's count is read.
            EXPECT_EQ(kind.members(engine), step.members);
        }
    }
}

TEST(SystemMembership, AnInstantiatedCopyJoinsOnItsOwn_AndATemplateNever)
{
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    SceneObject* tmpl = world.CreateTemplate("Box");
    // The component is added in the same way as in the test above, but under a template it does
    // not become active and so never joins.
    tmpl->AddComponent<BoxCollider>();
    EXPECT_EQ(engine.GetPhysics().ColliderCount(), 0u) << "a template never runs";
    SceneObject* copy = world.Instantiate(*tmpl);
    // The copy joins inside Instantiate, with no frame in between, and the template still adds
    // nothing: the count is 1 and not 2.
    EXPECT_EQ(engine.GetPhysics().ColliderCount(), 1u);
    world.Destroy(copy);
    // Destroying is followed by a frame before the count is read, as in the steps above.
    engine.Frame();
    EXPECT_EQ(engine.GetPhysics().ColliderCount(), 0u);
}

} // namespace
} // namespace platform::testing
