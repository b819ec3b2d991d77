// The game's models: their parts, sizes and places, and that each shows when drawn.
#include "platform/render/WorldRenderFixture.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "game/art/Models.h"
#include "render/Mesh.h"

namespace Game::testing {
namespace {

using namespace platform;
using platform::testing::WorldRenderTest;

// The world-space box around every mesh of a model.
BoundingBox ModelBounds(const SceneObject& model)
{
    // The box starts inside out, so the first vertex sets both corners. A model without meshes
    // gives this inverted box back.
    BoundingBox bounds{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh mesh = BuildMesh(renderer->mesh);
        // The matrix carries the pose of the whole chain of parents, so the box follows a moved
        // root or a swung limb.
        const glm::mat4 world = renderer->Owner().LocalToWorld();
        for (const glm::vec3& p : mesh.positions) {
            // The fourth component is 1 so that the matrix's translation applies. Moving the
            // vertices themselves, not the corners of a local box, keeps the result tight when a
            // part is rotated.
            const glm::vec3 w(world * glm::vec4(p, 1.0f));
            bounds.min = glm::min(bounds.min, w);
            bounds.max = glm::max(bounds.max, w);
        }
    }
    return bounds;
}

// Gives each test a new engine with an empty-handed start, so models built by one test don't reach
// the next.
class ModelsTest : public ::testing::Test {
protected:
    // Declared before the world, which is a reference taken from it: members are initialised in
    // this order.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
};

TEST_F(ModelsTest, FigureHasTheNamedPartsTheAnimatorDrives)
{
    SceneObject* figure = BuildFigure(world, nullptr);
    ASSERT_NE(figure, nullptr);
    for (const char* name : {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
        EXPECT_NE(figure->FindChild(name), nullptr) << name;
    }
    // The loop above only notes a missing body and goes on. This stops the test before the next
    // line would follow a null pointer.
    ASSERT_NE(figure->FindChild("Body"), nullptr);
    EXPECT_NE(figure->FindChild("Body")->FindChild("Head"), nullptr);
    // Tells the two places apart because FindChild on the root does not search below the body.
    EXPECT_EQ(figure->FindChild("Head"), nullptr) << "the head sits on the body, not on the root";
}

TEST_F(ModelsTest, FigureStandsOnItsFeetAboutOnePointSevenTall_FacingPlusZ)
{
    SceneObject* figure = BuildFigure(world, nullptr);
    // Moved off the origin in x and z, so the checks below compare world places with x = 3. The
    // height stays 0, which lets the lowest point be read as the feet.
    figure->SetPosition({3.0f, 0.0f, -2.0f});
    const BoundingBox bounds = ModelBounds(*figure);
    EXPECT_NEAR(bounds.min.y, 0.0f, 0.02f);
    EXPECT_NEAR(bounds.max.y, 1.7f, 0.08f);
    // The face looks along +z: the eyes sit in front of the head's middle.
    const SceneObject* head = figure->FindChild("Body")->FindChild("Head");
    // Both positions are in world space, so the figure's own place at z = -2 cancels out.
    EXPECT_GT(head->FindChild("LeftEye")->Position().z, head->Position().z + 0.1f);
    EXPECT_LT(figure->FindChild("LeftArm")->Position().x, 3.0f);
    EXPECT_GT(figure->FindChild("RightArm")->Position().x, 3.0f);
    EXPECT_LT(figure->FindChild("LeftLeg")->Position().x, 3.0f);
}

TEST_F(ModelsTest, FigureLimbsHangFromTheirJointsAndSwingAboutX)
{
    SceneObject* figure = BuildFigure(world, nullptr);
    for (const char* name : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
        SCOPED_TRACE(name);
        SceneObject* limb = figure->FindChild(name);
        // The limb's own origin is its joint, so turning the limb leaves this point where it is.
        const glm::vec3 joint = limb->Position();
        // Measured from the limb down, so the body and the other limbs don't count.
        BoundingBox bounds = ModelBounds(*limb);
        EXPECT_LE(bounds.max.y, joint.y + 0.01f) << "nothing of the limb above its joint";
        EXPECT_LT(bounds.min.y, joint.y - 0.5f) << "it hangs down";
        EXPECT_NEAR(0.5f * (bounds.min.x + bounds.max.x), joint.x, 0.02f) << "straight below the joint";
        // The middle of the limb's depth while it hangs, kept to compare with the same middle
        // after the swing.
        const float lowestZ = 0.5f * (bounds.min.z + bounds.max.z);

        // A thin limb 0.5 m long turned by 40 degrees reaches about 0.5 * sin 40 = 0.32 m
        // sideways. The middle of its box then moves about 0.16 m, just over the 0.15 m asked for
        // below.
        limb->SetLocalRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        bounds = ModelBounds(*limb);
        EXPECT_EQ(limb->Position(), joint) << "the joint stays put";
        // The absolute value accepts a swing to either side, as the sign of the turn isn't what is
        // tested.
        EXPECT_GT(std::abs(0.5f * (bounds.min.z + bounds.max.z) - lowestZ), 0.15f) << "the limb swings";
        // Looser than the 0.01 for the hanging limb: once turned, the edge of a limb with some
        // thickness rises a little above the joint.
        EXPECT_LE(bounds.max.y, joint.y + 0.05f);
        // The real part comes first in this constructor, so this is the rotation that turns
        // nothing.
        limb->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(ModelsTest, FigureTakesItsColours)
{
    FigureColors colors;
    colors.shirt = {0.1f, 0.9f, 0.1f, 1.0f};
    colors.trousers = {0.9f, 0.1f, 0.9f, 1.0f};
    SceneObject* figure = BuildFigure(world, nullptr, colors);
    // Reads the first mesh found under the part, so the shirt and trouser meshes must come before
    // differently coloured ones in the search.
    EXPECT_EQ(figure->FindChild("Body")->GetComponentInChildren<MeshRenderer>()->color, colors.shirt);
    EXPECT_EQ(figure->FindChild("LeftLeg")->GetComponentInChildren<MeshRenderer>()->color, colors.trousers);
}

TEST_F(ModelsTest, VisitorFigures_AreTheFigureInOutfitsThatDiffer_SomeWithACap)
{
    // The shirts of the looks built so far. Each new one is looked up before it is added, so it is
    // never compared with itself.
    std::vector<glm::vec4> shirts;
    int caps = 0;
    for (int look = 0; look < kVisitorLookCount; ++look) {
        SCOPED_TRACE(look);
        SceneObject* figure = BuildVisitorFigure(world, nullptr, look);
        for (const char* part : {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
            EXPECT_NE(figure->FindChild(part), nullptr) << part;
        }
        const glm::vec4 shirt = figure->FindChild("Body")->GetComponentInChildren<MeshRenderer>()->color;
        EXPECT_EQ(std::count(shirts.begin(), shirts.end(), shirt), 0) << "two outfits in one shirt";
        shirts.push_back(shirt);
        caps += figure->FindChild("Body")->FindChild("Head")->FindChild("Cap") ? 1 : 0;
    }
    // Together with the next check this wants at least one look with a cap and at least one
    // without.
    EXPECT_GT(caps, 0);
    EXPECT_LT(caps, kVisitorLookCount);
    // The look wraps round.
    EXPECT_EQ(BuildVisitorFigure(world, nullptr, kVisitorLookCount)->FindChild("Body")->GetComponentInChildren<MeshRenderer>()->color,
              shirts[0]);
}

// A builder behind one common signature. Those that take a length, a look or a dirty flag are
// wrapped in a lambda that fixes it.
struct ModelCase {
    const char* name;
    std::function<SceneObject*(World&, SceneObject*)> build;
};

// The name is the one the built root must carry, not just a label for messages. That is why the
// visitor figure is listed as "Figure" again, while a dirty trough or pond has a name of its own.
// The order also decides where each model stands in the picture test.
const ModelCase kModels[] = {
    {"Figure", [](World& w, SceneObject* p) { return BuildFigure(w, p); }},
    {"Tree", BuildTree},
    {"FenceSegment", [](World& w, SceneObject* p) { return BuildFenceSegment(w, p, 2.0f); }},
    {"Rock", BuildRock},
    {"Bush", BuildBush},
    {"Crate", BuildCrate},
    {"LampPost", BuildLampPost},
    {"PaperRoll", BuildPaperRoll},
    {"Shelf", BuildShelf},
    {"Bin", BuildBin},
    {"CashBundle", BuildCashBundle},
    {"Desk", BuildDesk},
    {"Bird", [](World& w, SceneObject* p) { return BuildBird(w, p); }},
    {"Elephant", BuildElephant},
    {"Giraffe", BuildGiraffe},
    {"Penguin", BuildPenguin},
    {"Lion", BuildLion},
    {"Figure", [](World& w, SceneObject* p) { return BuildVisitorFigure(w, p, 0); }},
    {"Trough", [](World& w, SceneObject* p) { return BuildTrough(w, p, false); }},
    {"DirtyTrough", [](World& w, SceneObject* p) { return BuildTrough(w, p, true); }},
    {"Pond", [](World& w, SceneObject* p) { return BuildPond(w, p, false); }},
    {"DirtyPond", [](World& w, SceneObject* p) { return BuildPond(w, p, true); }},
    {"Receptionist", BuildReceptionist},
    {"ToiletCubicle", BuildToiletCubicle},
    {"ToiletDoor", BuildToiletDoor},
};

// A dirty fitting shows dung about it and a clean one none, so a glance tells them apart.
TEST_F(ModelsTest, DirtyFittingsCarryDung_CleanOnesNone)
{
    // Counts the mesh parts named "Dung"; each comparison adds 1 or 0.
    const auto dung = [](const SceneObject& model) {
        int count = 0;
        for (const MeshRenderer* part : model.GetComponentsInChildren<MeshRenderer>()) count += part->Owner().Name() == "Dung";
        return count;
    };
    for (const bool dirty : {false, true}) {
        SCOPED_TRACE(dirty ? "dirty" : "clean");
        // Comparing the two booleans tests both directions: some dung when dirty, none at all when
        // clean.
        EXPECT_EQ(dung(*BuildTrough(world, nullptr, dirty)) > 0, dirty);
        EXPECT_EQ(dung(*BuildPond(world, nullptr, dirty)) > 0, dirty);
    }
}

// The sign over a dirty aviary floats: it is centred on its origin, a diamond about 1 m across.
TEST_F(ModelsTest, CleaningSignIsCentredOnItsOrigin)
{
    // Measured apart from the table of models, since half of the sign lies below its origin and
    // the ground check would refuse it.
    const BoundingBox bounds = ModelBounds(*BuildCleaningSign(world, nullptr));
    EXPECT_NEAR(bounds.min.y, -bounds.max.y, 0.01f);
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 1.0f, 0.05f);
}

TEST_F(ModelsTest, EveryModelIsBuiltUnderItsParentAndStandsOnTheGround)
{
    SceneObject* parent = world.CreateObject("Props");
    // The parent stands at height 0, so the models' ground is the world's y = 0. Its x and z don't
    // matter to the size check, which uses differences.
    parent->SetPosition({5.0f, 0.0f, 5.0f});
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.name);
        SceneObject* root = model.build(world, parent);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), model.name);
        EXPECT_EQ(root->Parent(), parent);
        // At least two meshes, so a single plain shape doesn't pass for a model.
        EXPECT_GE(root->GetComponentsInChildren<MeshRenderer>().size(), 2u);
        const BoundingBox bounds = ModelBounds(*root);
        EXPECT_GE(bounds.min.y, -0.01f) << "nothing below the ground";
        EXPECT_LE(bounds.min.y, 0.03f) << "it touches the ground";
        // The diagonal of the footprint, not its longer side. A fence 2.15 m wide could be about
        // 2.09 m deep before reaching 3 m.
        EXPECT_LE(glm::length(glm::vec2(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z)), 3.0f);

        // Built a second time without a parent, which must give a root of its own and not fail.
        SceneObject* loose = model.build(world, nullptr);
        EXPECT_EQ(loose->Parent(), nullptr);
    }
}

TEST_F(ModelsTest, AnimalsHaveABodyWithAHeadAndTheirDocumentedHeight)
{
    // A plain function pointer is enough here, as these four builders take just the world and the
    // parent.
    struct Case {
        const char* name;
        SceneObject* (*build)(World&, SceneObject*);
        float height; // metres, as Models.h gives it
    };
    const Case cases[] = {
        {"Elephant", BuildElephant, 1.6f}, {"Giraffe", BuildGiraffe, 2.9f},
        {"Penguin", BuildPenguin, 0.75f}, {"Lion", BuildLion, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* animal = c.build(world, nullptr);
        const SceneObject* body = animal->FindChild("Body");
        ASSERT_NE(body, nullptr) << "the walk leans it";
        EXPECT_NE(body->FindChild("Head"), nullptr);
        // The top of the box counts as the height because the animals stand at y = 0. The margin
        // grows with the animal: 0.09 m for the penguin, about 0.35 m for the giraffe.
        EXPECT_NEAR(ModelBounds(*animal).max.y, c.height, 0.12f * c.height);
    }
}

TEST_F(ModelsTest, FenceSegmentSpansItsLength)
{
    // The segment is centred on its origin and reaches 0.075 m past each end of its length, so 2 m
    // gives -1.075 to 1.075.
    for (const float length : {0.8f, 2.0f, 4.5f}) {
        const BoundingBox bounds = ModelBounds(*BuildFenceSegment(world, nullptr, length));
        EXPECT_NEAR(bounds.min.x, -0.5f * length - 0.075f, 0.01f) << length;
        EXPECT_NEAR(bounds.max.x, 0.5f * length + 0.075f, 0.01f) << length;
    }
}

using ModelPictures = WorldRenderTest;

TEST_F(ModelPictures, EveryModelShowsWhereItStands)
{
    LookFrom({0.0f, 5.0f, -9.0f}, {0.0f, 0.6f, 0.0f});
    MakeGround();
    // Kept in the order of the table, so one index gives both a root and its name.
    std::vector<SceneObject*> roots;
    for (size_t i = 0; i < std::size(kModels); ++i) {
        SceneObject* root = kModels[i].build(world, nullptr);
        // Rows of six, 1.8 m apart across and 2 m apart in depth. Model 7 is in column 1 of row 1,
        // at x = -2.7 and z = 2.
        root->SetPosition({static_cast<float>(i % 6) * 1.8f - 4.5f, 0.0f, static_cast<float>(i / 6) * 2.0f});
        roots.push_back(root);
    }
    const Picture picture = Draw();
    Keep(picture, "models");
    // A spot 3 m in front of the first row, where no model is placed, gives the colour of bare
    // ground.
    const glm::u8vec4 grass = PixelAt(picture, *camera, {0.0f, 0.0f, -3.0f});
    for (size_t i = 0; i < roots.size(); ++i) {
        SCOPED_TRACE(kModels[i].name);
        int shown = 0;
        for (const MeshRenderer* part : roots[i]->GetComponentsInChildren<MeshRenderer>()) {
            // Looks at the pixel where the part's origin falls. An origin can lie behind something
            // else or off the part's visible surface, so one hit in the whole model is enough.
            shown += PixelAt(picture, *camera, part->Owner().Position()) != grass ? 1 : 0;
        }
        EXPECT_GT(shown, 0);
    }
}

} // namespace
} // namespace Game::testing
