// The inspecting scenario commands in-process: `expect get` with every comparison and kind,
// `set`, `expect camera`, `expect count` and the members `dump` prints.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Engine.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/MeshRenderer.h"
#include "render/VirtualCamera.h"
#include "scenario/Scenario.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "support/RunScript.h"

namespace {

using namespace platform;

// Fixture that gives each test its own engine, with the scene "Yard" registered but not loaded,
// and a command table to parse scripts against. Tests that need the yard start with the script
// line `load Yard`. The engine then stays alive between calls of Run, so later scripts work on the
// world earlier ones left behind, and a test may also change that world directly between two
// scripts.
class InspectCommands : public ::testing::Test {
protected:
    InspectCommands()
    {
        AddCoreCommands(_commands);
        // The count command takes the names of the component types from this engine's world, so
        // that a script naming an unknown type can be refused while it is parsed, before a step
        // has run.
        AddCountCommand(_commands, _engine.GetWorld().ComponentTypes().Names());
        _engine.GetWorld().RegisterScene("Yard", [](SceneBuild& build) {
            World& world = build.world;
            SceneObject* keeper = world.CreateObject("Keeper");
            keeper->SetLocalPosition({1.0f, 0.0f, 2.0f});
            // The keeper's values differ from what the failing cases ask for: the mesh is a
            // Capsule where scripts try Box, and the collider's size has unequal sides, so a
            // comparison that mixed up the axes would show.
            auto* body = keeper->AddComponent<MeshRenderer>();
            body->mesh = MeshKind::Capsule;
            body->castsShadow = true;
            keeper->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 1.0f};

            SceneObject* rig = world.CreateObject("Rig");
            auto* camera = rig->AddComponent<Camera>();
            camera->isMain = true;
            camera->fieldOfView = 60.0f;
            // With no blend time a change of live camera is complete after one frame, which the
            // camera test relies on when it runs `frames 1` and at once expects the new camera.
            rig->AddComponent<CameraBrain>()->defaultBlend = 0.0f;
            SceneObject* cameras = world.CreateObject("Cameras");
            auto* follow = world.CreateObject("Follow", cameras)->AddComponent<VirtualCamera>();
            // Follow has the lower priority, 10 against 20, and is live only because Close is
            // switched off below. Changing either priority or the active state changes what the
            // camera and count tests must expect.
            follow->priority = 10;
            follow->follow = Ref<SceneObject>(keeper);
            SceneObject* close = world.CreateObject("Close", cameras);
            // The follow reference of Close stays unset, so that a script can read an empty
            // reference, which it writes as `none`.
            close->AddComponent<VirtualCamera>()->priority = 20;
            close->SetActive(false);
        });
    }

    // Runs the script; returns the exit status, keeps the failure text.
    int Run(const std::string& text) { return testing_support::RunScript(_engine, _commands, text, _err, _out); }

    // Looks for a part of the text, so a case can name the words that matter and leave out the
    // line prefix and the rest of a long list of members.
    bool ErrorSays(const std::string& part) const { return _err.find(part) != std::string::npos; }

    // Declared ahead of the command table and the streams, so it is constructed first and
    // destroyed last.
    Engine _engine{EngineSettings{}};
    ScenarioCommands _commands;
    std::ostringstream _out;
    std::string _err;
};

// Each case pairs a script line with the exit status it must give: 0 when the comparison holds, 1
// when it does not. The frame after the load lets the camera brain choose its live camera, which
// the last case reads.
TEST_F(InspectCommands, ExpectGet_ComparesEachKindAsItsType)
{
    ASSERT_EQ(Run("load Yard\nframes 1\n"), 0) << _err;
    // The two near misses of 60 bracket the tolerance: 60.00005 is 0.00005 away and counts as
    // equal, 60.001 is 0.001 away and does not. Priority is a whole number, so `> 9` holds for 10
    // and `> 10` fails.
    const std::vector<std::pair<std::string, int>> cases = {
        // numbers: every comparison, with the prefs' tolerance
        {"expect get Rig Camera.fieldOfView == 60", 0},
        {"expect get Rig Camera.fieldOfView == 60.00005", 0},
        {"expect get Rig Camera.fieldOfView == 60.001", 1},
        {"expect get Rig Camera.fieldOfView != 60", 1},
        {"expect get Rig Camera.fieldOfView < 60", 1},
        {"expect get Rig Camera.fieldOfView <= 60", 0},
        {"expect get Rig Camera.fieldOfView > 59.5", 0},
        {"expect get Rig Camera.fieldOfView >= 60.5", 1},
        {"expect get Cameras/Follow VirtualCamera.priority == 10", 0},
        {"expect get Cameras/Follow VirtualCamera.priority > 9", 0},
        {"expect get Cameras/Follow VirtualCamera.priority > 10", 1},
        // bools, enums by name, vectors, references
        {"expect get Keeper MeshRenderer.castsShadow == true", 0},
        {"expect get Keeper MeshRenderer.castsShadow != true", 1},
        {"expect get Keeper MeshRenderer.mesh == Capsule", 0},
        {"expect get Keeper MeshRenderer.mesh != Box", 0},
        {"expect get Keeper MeshRenderer.mesh == Box", 1},
        {"expect get Keeper BoxCollider.size == 1,2,1", 0},
        {"expect get Keeper BoxCollider.size == 1,2,1.5", 1},
        {"expect get Cameras/Follow VirtualCamera.follow == Keeper", 0},
        {"expect get Cameras/Close VirtualCamera.follow == none", 0},
        {"expect get Cameras/Follow VirtualCamera.follow == none", 1},
        // the object's own members and a read-only property
        {"expect get Keeper Transform.LocalPosition == 1,0,2", 0},
        {"expect get Cameras/Close Transform.ActiveSelf == false", 0},
        {"expect get Rig CameraBrain.LiveCamera == Cameras/Follow", 0},
    };
    // Every line runs as a script of its own, so a case that is meant to fail cannot keep the
    // following ones from running.
    for (const auto& [line, status] : cases) EXPECT_EQ(Run(line), status) << line << "\n" << _err;
}

// A value that differs and a name that does not exist both end with status 1, so the status alone
// cannot tell them apart. The message is checked as well: it gives the value found, or the word
// that could not be used.
TEST_F(InspectCommands, ExpectGet_Failing_SaysTheValueFoundOrWhatIsWrong)
{
    ASSERT_EQ(Run("load Yard\n"), 0) << _err;
    struct Case {
        std::string line;
        std::string says;
    };
    // The `!= Capsul` case is the subtle one. Compared as plain text, Capsule does differ from
    // Capsul and the line would pass, so the word has to be resolved to a MeshKind before the
    // operator is applied. The same holds for `yes` against a bool and for two numbers against a
    // vector of three.
    const std::vector<Case> cases = {
        {"expect get Keeper MeshRenderer.mesh == Box", "actual: Capsule"},
        {"expect get Keeper BoxCollider.size == 0,0,0", "actual: [1, 2, 1]"},
        {"expect get Rig Camera.fieldOfView == 45", "actual: 60"},
        // a misspelt name is an error, never merely "different"
        {"expect get Keeper MeshRenderer.mesh != Capsul", "'Capsul' is not a MeshKind (Box, Cylinder, Cone, Sphere, Capsule, Plane)"},
        {"expect get Keeper MeshRenderer.meshes == Box", "MeshRenderer has no member 'meshes' (members: mesh, color,"},
        {"expect get Keeper Transform.Pos == 0,0,0", "Transform has no member 'Pos'"},
        {"expect get Keeper Camera.fieldOfView == 60", "'Keeper' has no Camera"},
        {"expect get Keeper Gadget.size == 1", "no component type 'Gadget'"},
        {"expect get Nowhere Camera.fieldOfView == 60", "no such object"},
        {"expect get Keeper MeshRenderer.castsShadow == yes", "'yes' is not true or false"},
        {"expect get Keeper MeshRenderer.castsShadow < true", "compares only with == and !="},
        {"expect get Rig Camera.fieldOfView > wide", "'wide' is not a number"},
        {"expect get Keeper BoxCollider.size == 1,2", "is not 3 numbers separated by commas"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_TRUE(ErrorSays(c.says)) << c.line << "\n" << _err;
    }
}

// These lines are wrong in their form, whatever the world holds: a member without its component
// type, a type with an empty member, an unknown operator and a missing value. They go straight to
// the parser, with no scene loaded, and must throw there.
TEST_F(InspectCommands, ExpectGet_BadWords_AreRefusedBeforeAnythingRuns)
{
    for (const char* line : {"expect get Keeper mesh == Box", "expect get Keeper MeshRenderer. == Box",
                             "expect get Keeper MeshRenderer.mesh === Box", "expect get Keeper MeshRenderer.mesh =="}) {
        EXPECT_THROW(ParseScenario(line, _commands), ScenarioParseError) << line;
    }
}

// First a script of sets that fit, each followed by a read of the same object, then sets that must
// be refused, and last a check that the values from the first script are still in place.
TEST_F(InspectCommands, Set_WritesConfigurationFields_AndRefusesWhatDoesNotFit)
{
    ASSERT_EQ(Run("load Yard\n"), 0) << _err;
    // One status covers all the pairs, since a single failed expectation would make it 1. The last
    // pair writes LocalPosition but reads Position: the keeper has no parent, so both are 3,0,-1.
    EXPECT_EQ(Run("set Rig Camera.fieldOfView 45\n"
                  "expect get Rig Camera.fieldOfView == 45\n"
                  "set Keeper MeshRenderer.mesh Sphere\n"
                  "expect get Keeper MeshRenderer.mesh == Sphere\n"
                  "set Cameras/Close VirtualCamera.follow Keeper\n"
                  "expect get Cameras/Close VirtualCamera.follow == Keeper\n"
                  "set Cameras/Follow VirtualCamera.follow none\n"
                  "expect get Cameras/Follow VirtualCamera.follow == none\n"
                  "set Keeper Transform.LocalPosition 3,0,-1\n"
                  "expect get Keeper Transform.Position == 3,0,-1\n"),
              0)
        << _err;

    struct Case {
        std::string line;
        std::string says;
    };
    // Two sorts of refusal are mixed here: words that do not convert to the member's type, such as
    // 1.5 for a whole-number priority, and members that can be read but not set. Position belongs
    // to the second sort although LocalPosition can be written, so scripts move an object through
    // LocalPosition.
    const std::vector<Case> cases = {
        {"set Keeper MeshRenderer.mesh Sphre", "'Sphre' is not a MeshKind"},
        {"set Rig Camera.fieldOfView wide", "'wide' is not a number"},
        {"set Cameras/Follow VirtualCamera.priority 1.5", "'1.5' is not a whole number"},
        {"set Cameras/Follow VirtualCamera.follow Nobody", "no object at 'Nobody'"},
        {"set Rig CameraBrain.LiveCamera Cameras/Close", "CameraBrain.LiveCamera is read-only"},
        {"set Keeper Transform.Position 0,0,0", "Transform.Position is read-only"},
        {"set Keeper MeshRenderer.colour 1,0,0,1", "MeshRenderer has no member 'colour'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_TRUE(ErrorSays(c.says)) << c.line << "\n" << _err;
    }
    // Nothing refused was written.
    EXPECT_EQ(Run("expect get Keeper MeshRenderer.mesh == Sphere\nexpect get Rig Camera.fieldOfView == 45\n"
                  "expect get Cameras/Close VirtualCamera.follow == Keeper\n"),
              0)
        << _err;
}

// UI elements are components like the others: text, enums and the members of their bases.
TEST_F(InspectCommands, UiElements_ReadAndSetByTheirMembers)
{
    // The objects are made directly in the world and no scene is loaded. The pointers to the text
    // and the image are kept, to compare what the script wrote with the fields themselves.
    World& world = _engine.GetWorld();
    SceneObject* hud = world.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    SceneObject* label = world.CreateObject("Label", hud);
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    text->text = "Money: 1.25K";
    text->alignment = TextAlignment::MiddleLeft;
    SceneObject* bar = world.CreateObject("Bar", hud);
    bar->AddComponent<RectTransform>()->sizeDelta = {200.0f, 20.0f};
    auto* image = bar->AddComponent<Image>();
    // The amount is set through its method, as the member cannot be written by a script; the end
    // of this test expects that refusal.
    image->SetFillAmount(0.5f);
    bar->AddComponent<Button>()->interactable = false;

    // The quotes keep `Money: 1.25K` one word in spite of its space. `!= Money` then shows that
    // text is compared whole, as a match on the beginning would make it equal. The colour was not
    // set above, so 1,1,1,1 is the default. The button's flag is read under Button and under its
    // base Selectable, with the same result.
    EXPECT_EQ(Run("expect get Hud/Label Text.text == \"Money: 1.25K\"\n"
                  "expect get Hud/Label Text.text != Money\n"
                  "expect get Hud/Label Text.alignment == MiddleLeft\n"
                  "expect get Hud/Label Text.color == 1,1,1,1\n"
                  "expect get Hud/Bar Image.fillAmount == 0.5\n"
                  "expect get Hud/Bar RectTransform.sizeDelta == 200,20\n"
                  "expect get Hud/Bar Button.interactable == false\n"
                  "expect get Hud/Bar Selectable.interactable == false\n"
                  "set Hud/Bar Image.fillMethod Radial360\n"
                  "expect get Hud/Bar Image.fillMethod == Radial360\n"
                  "set Hud/Label Text.text \"two words\"\n"),
              0)
        << _err;
    // Reading back through `expect get` could hide an error shared by reading and writing, so the
    // fields are compared in C++ too.
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(text->text, "two words");
    // The start of an enumerator's name is not enough: Middle does not stand for MiddleLeft, and
    // the message lists the names that can be used.
    EXPECT_EQ(Run("expect get Hud/Label Text.alignment == Middle\n"), 1);
    EXPECT_TRUE(ErrorSays("'Middle' is not a TextAlignment (UpperLeft, UpperCenter,")) << _err;
    EXPECT_EQ(Run("set Hud/Bar Image.fillAmount 1\n"), 1) << "fillAmount is read-only here: SetFillAmount clamps it";
    EXPECT_TRUE(ErrorSays("Image.fillAmount is read-only")) << _err;
}

// The live camera can be given by its object's name or by its full path, while a failure reports
// the path. The loaded scene needs one frame before the brain has a live camera to compare with.
TEST_F(InspectCommands, ExpectCamera_NamesTheLiveVirtualCamerasObject)
{
    ASSERT_EQ(Run("load Yard\nframes 1\n"), 0) << _err;
    EXPECT_EQ(Run("expect camera Follow\nexpect camera Cameras/Follow\n"), 0) << _err;
    EXPECT_EQ(Run("expect camera Close\n"), 1);
    EXPECT_TRUE(ErrorSays("actual: Cameras/Follow")) << _err;

    // The higher priority takes over once switched on.
    _engine.GetWorld().Find("Cameras/Close")->SetActive(true);
    // Switching Close on is not enough by itself; the brain picks 20 over 10 when the next frame
    // runs.
    EXPECT_EQ(Run("frames 1\nexpect camera Close\n"), 0) << _err;
}

// No scene is loaded, so there is nothing that could name a live camera. The command has to fail
// with a message that says so.
TEST_F(InspectCommands, ExpectCamera_WithoutACameraRig_Fails)
{
    EXPECT_EQ(Run("expect camera Follow\n"), 1);
    EXPECT_TRUE(ErrorSays("no CameraController or CameraBrain")) << _err;
}

// Builds one object for each rule of counting on top of the yard, then checks the totals: inactive
// ancestors, two components of one type on an object, base types and destroyed objects.
TEST_F(InspectCommands, ExpectCount_CountsActiveObjectsCarryingTheType_SubclassesAsTheirBases)
{
    ASSERT_EQ(Run("load Yard\nframes 1\n"), 0) << _err;
    World& world = _engine.GetWorld();
    // Under the switched-off Close camera: inactive in the hierarchy, so not counted.
    world.CreateObject("Inner", world.Find("Cameras/Close"))->AddComponent<VirtualCamera>();
    // One object with two colliders counts once.
    SceneObject* pair = world.CreateObject("Pair");
    // With the keeper, two objects now carry a BoxCollider although there are three colliders, so
    // a count of 3 would mean that components were counted instead of objects.
    pair->AddComponent<BoxCollider>();
    pair->AddComponent<BoxCollider>();
    SceneObject* hud = world.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    world.CreateObject("Label", hud)->AddComponent<Text>();
    SceneObject* bar = world.CreateObject("Bar", hud);
    bar->AddComponent<Image>();
    bar->AddComponent<Button>();
    SceneObject* gone = world.CreateObject("Gone");
    gone->AddComponent<MeshRenderer>();
    world.Destroy(gone);
    // A frame runs between Destroy and the counting, so that the totals are taken from a world
    // that has finished with the destroyed object.
    ASSERT_EQ(Run("frames 1\n"), 0) << _err;

    struct Case {
        std::string line;
        int status;
        std::string says; // the count a failure reports
    };
    // VirtualCamera comes to 1: Follow counts, Close is switched off and Inner sits below it.
    // Toggle shows that a known type nobody carries gives 0 and is not an error.
    const std::vector<Case> cases = {
        {"expect count VirtualCamera == 1", 0, ""},
        {"expect count VirtualCamera == 3", 1, "actual: 1"},
        {"expect count VirtualCamera != 1", 1, "actual: 1"},
        {"expect count BoxCollider == 2", 0, ""},
        {"expect count BoxCollider < 3", 0, ""},
        {"expect count BoxCollider <= 1", 1, "actual: 2"},
        {"expect count BoxCollider > 1", 0, ""},
        {"expect count BoxCollider >= 3", 1, "actual: 2"},
        {"expect count Graphic == 2", 0, ""},    // the Text and the Image
        {"expect count Selectable == 1", 0, ""}, // the Button
        {"expect count Toggle == 0", 0, ""},
        {"expect count MeshRenderer == 1", 0, ""}, // the keeper; the destroyed one is gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.status) << c.line << "\n" << _err;
        // An empty text marks a case that passes. It is skipped because searching for an empty
        // string succeeds in any text and would prove nothing.
        if (!c.says.empty()) {
            EXPECT_TRUE(ErrorSays(c.says)) << c.line << "\n" << _err;
        }
    }

    // Bar carries both the image and the button. Without it the label's text is the one Graphic
    // left, 2 - 1 = 1, and no Button remains.
    bar->SetActive(false);
    EXPECT_EQ(Run("expect count Graphic == 1\nexpect count Button == 0\n"), 0) << _err;
}

// Type names, operators and numbers of this command are checked while parsing, so a typing error
// late in a long script shows up before its first step. Names are case-sensitive: `camera` is not
// Camera.
TEST_F(InspectCommands, ExpectCount_AnUnknownTypeOrABadWord_IsRefusedBeforeAnythingRuns)
{
    struct Case {
        std::string line;
        std::string says;
    };
    // The last case counts the words after the command's name: `Camera` and `==` make 2 where 3
    // are needed.
    const std::vector<Case> cases = {
        {"expect count Gadget == 1", "no component type 'Gadget' (known: Camera, VirtualCamera,"},
        {"expect count camera == 1", "no component type 'camera'"},
        {"expect count Camera === 1", "is not one of == != < <= > >="},
        {"expect count Camera == one", "'one' is not"},
        {"expect count Camera == 1.5", "'1.5' is not"},
        {"expect count Camera ==", "expected 3 arguments, got 2"},
    };
    for (const Case& c : cases) {
        try {
            ParseScenario("prefs set int Ran 1\n" + c.line + "\n", _commands);
            ADD_FAILURE() << "parsed: " << c.line;
        } catch (const ScenarioParseError& e) {
            EXPECT_EQ(e.Line(), 2) << c.line;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.line << "\n" << e.what();
        }
    }
}

// Looks for pieces of the dump rather than the whole text, so a new member elsewhere does not
// break the test. Vectors are printed in brackets with spaces, unlike the bare `1,2,1` of a
// script, and a reference is printed as the object it points to.
TEST_F(InspectCommands, Dump_PrintsEachObjectsMembers)
{
    ASSERT_EQ(Run("load Yard\ndump\n"), 0) << _err;
    const std::string text = _out.str();
    for (const char* part : {"Transform: LocalPosition = [1, 0, 2];", "MeshRenderer: mesh = Capsule;", "castsShadow = true;",
                             "BoxCollider: isTrigger = false; center = [0, 0, 0]; size = [1, 2, 1];",
                             "VirtualCamera: priority = 10; follow = Keeper;"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

} // namespace
