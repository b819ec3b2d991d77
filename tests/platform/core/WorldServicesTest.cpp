// A world hands its components the engine's services. A world made without an engine has none,
// and a component that asks for one gets an error naming it, never a null service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/World.h"
#include "WorldFixture.h"

namespace platform::testing {
namespace {

using ::testing::HasSubstr;

// Asks its world for a service when told to, as a component's own code would.
class ServiceUser : public ComponentOf<ServiceUser> {
public:
    void Use(const std::function<void(World&)>& ask) { ask(GetWorld()); }
};

TEST_F(WorldTest, ServicesOfAWorldWithoutAnEngine_EachAskedForThrowsNamingIt)
{
    struct Case {
        const char* name;
        std::function<void(World&)> ask;
    };
    const Case cases[] = {
        {"tweens", [](World& w) { w.GetTweens(); }},
        {"physics", [](World& w) { w.GetPhysics(); }},
        {"navigation", [](World& w) { w.GetNav(); }},
        {"render", [](World& w) { w.GetRender(); }},
        {"audio", [](World& w) { w.GetAudio(); }},
        {"random", [](World& w) { w.GetRandom(); }},
        {"prefs", [](World& w) { w.Prefs(); }},
        {"input", [](World& w) { w.GetInput(); }},
        {"haptics", [](World& w) { w.GetHaptics(); }},
        {"UI", [](World& w) { w.GetUi(); }},
        {"resources", [](World& w) { w.GetResources(); }},
        {"application", [](World& w) { w.App(); }},
    };
    ServiceUser* user = world.CreateObject("User")->AddComponent<ServiceUser>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            user->Use(c.ask);
            ADD_FAILURE() << "a world without an engine handed out a service";
        } catch (const MissingServiceError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("no ") + c.name + " service"));
            EXPECT_THAT(e.what(), HasSubstr("without an engine"));
        }
    }
    // Time and log are the world's own and always there.
    EXPECT_EQ(&user->GetWorld().GetTime(), &time);
    EXPECT_EQ(&user->GetWorld().GetLog(), &log);
}

} // namespace
} // namespace platform::testing
