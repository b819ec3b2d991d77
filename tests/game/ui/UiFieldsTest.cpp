// The cameras and views as a level file builds them: created by type name, configured from JSON
// values by the names they are known by (objects by path, templates by name, enums by name),
// and read back through their described members, the live camera among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraRigFixture.h"
#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiComponentTypes.h"
#include "game/ui/ViewTemplates.h"
#include "json/JsonValue.h"

namespace Game::testing {
namespace {

// Adds loading by type name to the camera rig fixture, which supplies the world, the player and
// the virtual cameras that the field values refer to.
class UiFieldsTest : public CameraRigTest {
protected:
    // Type and Load look types up by name in this world's registry, so the UI types have to be
    // registered before a test uses them.
    UiFieldsTest() { RegisterUiComponentTypes(world.ComponentTypes()); }

    const platform::ComponentType& Type(const std::string& name) const { return world.ComponentTypes().Get(name); }

    // The component of `type` made on a new switched-off object and given `fields`, as the loader does.
    platform::Component& Load(const std::string& object, const std::string& type,
                              const std::vector<std::pair<std::string, platform::JsonValue>>& fields)
    {
        platform::SceneObject* owner = world.CreateObject(object);
        // Left off on return, so a test can finish the setup, as with the player below, before it
        // switches the object on. The reference returned is to the base type, and the caller's
        // cast has to match the type name it passed.
        owner->SetActive(false);
        platform::Component& component = world.ComponentTypes().Create(*owner, type);
        for (const auto& [name, value] : fields) Type(type).SetField(component, name, value, resolver);
        return component;
    }

    // Finds read-only members as well as settable fields. An unknown name fails the test and gives
    // back an empty value, so the remaining checks still run without a null pointer.
    platform::JsonValue Read(const platform::Component& component, const std::string& type, const std::string& member) const
    {
        const platform::FieldDescription* field = Type(type).FindMember(member);
        EXPECT_NE(field, nullptr) << member;
        return field ? field->read(component) : platform::JsonValue();
    }

    // Turns the paths and template names in field values into objects of this world. The world
    // belongs to the base fixture, so it exists before this member is initialised.
    platform::ReferenceResolver resolver = platform::ResolveInWorld(world);
};

TEST_F(UiFieldsTest, ARigFromLevelValues_FollowsThePlayer_AndTheLiveCameraReadsAsItsPath)
{
    // Two active controllers would both drive the same virtual cameras, and the checks could pass
    // through the wrong one.
    controller->Owner().SetActive(false); // the fixture's own rig steps aside
    auto& loaded = static_cast<CameraController&>(Load("LevelRig", "CameraController",
        {{"_camera", "MainCamera"}, {"_defaultVC", "DefaultVC"}, {"_rightSideVC", "RightSideVC"},
         {"_leftSideVC", "LeftSideVC"}, {"_focusVC", "FocusVC"}, {"_aviaryVC", "AviaryVC"},
         {"_defaultCameraLayers", 1}, {"_aviaryCameraLayers", 3}}));
    // Hands over the player directly, with no container in this test, and before the rig is
    // switched on.
    loaded.Construct(player);
    // Clears any target the fixture's rig left on the shared camera, so finding the player there
    // later proves that the loaded rig set it.
    defaultVC->follow = nullptr;
    loaded.Owner().SetActive(true);
    Frames(1);
    EXPECT_EQ(defaultVC->follow.Get(), &player->Owner());
    EXPECT_EQ(platform::FormatFieldValue(Read(loaded, "CameraController", "LiveCamera")), "DefaultVC");
    EXPECT_EQ(Read(loaded, "CameraController", "IsFocusing").AsBool(), false);
    EXPECT_EQ(Read(loaded, "CameraController", "_aviaryCameraLayers").AsInteger(), 3);

    // The focus lasts a second and only one frame is run, so it is still on when the live camera
    // and the flag are read.
    loaded.FocusOnTarget(*Target("Shelf", {5.0f, 0.0f, 5.0f}), 1.0f);
    Frames(1);
    EXPECT_EQ(platform::FormatFieldValue(Read(loaded, "CameraController", "LiveCamera")), "FocusVC");
    EXPECT_EQ(Read(loaded, "CameraController", "IsFocusing").AsBool(), true);

    // LiveCamera can be found and read like a field, but it is not configuration, so SetField
    // throws instead of changing the camera.
    const platform::FieldDescription* live = Type("CameraController").FindMember("LiveCamera");
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->configuration) << "read-only: a level can't set it";
    EXPECT_THROW(Type("CameraController").SetField(loaded, "LiveCamera", "FocusVC", resolver), platform::FieldError);
}

TEST_F(UiFieldsTest, EnumsByName_AndAWrongNameIsRefusedNamingTheField)
{
    auto& room = static_cast<RoomCameraController&>(Load("Room", "RoomCameraController", {{"_cameraSide", "LeftSide"}}));
    EXPECT_EQ(room._cameraSide, RoomCameraController::ERoomCameraSide::LeftSide);
    EXPECT_EQ(Read(room, "RoomCameraController", "_cameraSide").AsString(), "LeftSide");

    // The vector is given as a JSON array of two numbers, x then y.
    auto& view = static_cast<UIFollowObject&>(Load("Marker", "UIFollowObject",
        {{"_updateMethod", "Late"}, {"_clampToTheCanvasBoundaries", true},
         {"_offset", platform::JsonArray{platform::JsonValue(0.0), platform::JsonValue(0.1)}}}));
    EXPECT_EQ(view._updateMethod, UIFollowObject::UpdateMethod::Late);
    EXPECT_TRUE(view._clampToTheCanvasBoundaries);
    EXPECT_FLOAT_EQ(view._offset.y, 0.1f);
    // Caught by hand because the content of the error matters: it has to name the field and list
    // the accepted values in order. Reaching the line after SetField means that nothing was
    // thrown.
    try {
        Type("UIFollowObject").SetField(view, "_updateMethod", "Sometimes", resolver);
        ADD_FAILURE() << "an unknown name was taken";
    } catch (const platform::FieldError& e) {
        EXPECT_EQ(e.Where(), "_updateMethod");
        EXPECT_NE(std::string(e.what()).find("Update, Fixed, Late"), std::string::npos) << e.what();
    }
    // A refused value must not disturb the field, which still holds what Load gave it.
    EXPECT_EQ(view._updateMethod, UIFollowObject::UpdateMethod::Late) << "left as it was";
}

TEST_F(UiFieldsTest, TheUIManagersTemplatesByName_AndAnInteractViewListsItsBasesFieldsFirst)
{
    // The templates have to exist before Load, because SetField looks a name up at once and throws
    // if there is no such template, as the NoSuchView check shows.
    BuildAviaryInteractViewTemplate(world);
    BuildReceptionInteractViewTemplate(world);
    BuildNeedPaperViewTemplate(world);
    platform::SceneObject* views = world.CreateObject("Views", world.CreateObject("Canvas"));
    auto& manager = static_cast<UIManager&>(Load("UIManager", "UIManager",
        {{"_viewsContainer", "Canvas/Views"}, {"_aviaryInteractViewPrefab", kAviaryInteractViewTemplate},
         {"_receptionInteractViewPrefab", kReceptionInteractViewTemplate}, {"_needPaperViewPrefab", kNeedPaperViewTemplate}}));
    EXPECT_EQ(manager._viewsContainer.Get(), views);
    // The level gives a template's name, but the field holds the InteractView component on that
    // template.
    EXPECT_EQ(manager._receptionInteractViewPrefab.Get(),
              world.FindTemplate(kReceptionInteractViewTemplate)->GetComponent<InteractView>());
    // Reading goes the other way, from the component back to its template's name, so the value
    // could be written to a level again.
    EXPECT_EQ(Read(manager, "UIManager", "_needPaperViewPrefab").AsString(), kNeedPaperViewTemplate);
    EXPECT_THROW(Type("UIManager").SetField(manager, "_needPaperViewPrefab", "NoSuchView", resolver), platform::FieldError);

    std::vector<std::string> names;
    for (const platform::FieldDescription& field : Type("InteractView").Members()) names.push_back(field.name);
    // The order is part of the check: what comes from UIFollowObject, its read-only Offscreen and
    // Placement included, stands before InteractView's own _fillImage.
    EXPECT_EQ(names, (std::vector<std::string>{"_offset", "_clampToTheCanvasBoundaries", "_updateMethod", "Offscreen",
                                               "Placement", "_fillImage"}));
    // A type with nothing to configure is still registered, so a level can create it by name.
    EXPECT_TRUE(Type("LookAtCamera").Members().empty());
}

} // namespace
} // namespace Game::testing
