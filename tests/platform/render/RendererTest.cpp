/*
 * Draws small scenes with the real renderer and judges them by the pixels read back and by the
 * counts in LastStats. A test places meshes, changes one thing and calls Draw; PixelAt then finds
 * where a point of the world falls in the picture through the fixture's camera. LastStats tells of
 * the latest draw alone, so it is read before the next one. Moving meshes are taken afresh at each
 * draw, while static ones sit in a cached batch, which is why several tests draw once before a
 * change and call MarkDirty after it. Each test gets a new fixture, so changes to camera, light
 * and layers do not leak.
 */
#include "WorldRenderFixture.h"

#include <memory>

#include "render/RenderLayers.h"
#include "render/RenderSystem.h"
#include "ui/Material.h"

namespace platform::testing {
namespace {

using Renderer3d = WorldRenderTest;

TEST_F(Renderer3d, RedBoxInFront_FillsTheCentre_CornersKeepTheClearColour)
{
    MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f));
    const Picture picture = Draw();
    Keep(picture, "red-box");
    EXPECT_TRUE(IsReddish(Centre(picture))) << glm::ivec4(Centre(picture)).r;
    // The corners are compared exactly, not by hue: a single stray fragment or a wrongly scaled
    // box would change one of them.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kPictureWidth - 1, 0}, std::pair{0, kPictureHeight - 1},
                               std::pair{kPictureWidth - 1, kPictureHeight - 1}}) {
        EXPECT_EQ(picture.At(x, y), ClearPixel()) << x << ", " << y;
    }
    EXPECT_EQ(renderer.LastStats().instances, 1);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
}

TEST_F(Renderer3d, ClearsToTheCamerasClearColour_AndToBlackWithNoCamera)
{
    camera->clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f));
    // Each channel is the clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    EXPECT_EQ(Draw().At(0, 0), glm::u8vec4(51, 102, 153, 255));

    // With the only camera off, the draw must still clear the picture. Otherwise the blue of the
    // draw before, or the box, would be left standing in it.
    camera->SetEnabled(false);
    const Picture picture = Draw();
    EXPECT_EQ(Centre(picture), glm::u8vec4(0, 0, 0, 255)); // the box too: nobody looks at it
    EXPECT_EQ(renderer.LastStats().drawCalls, 0);
}

// Catches a winding or culling mistake in any one shape: each must show from outside.
TEST_F(Renderer3d, EveryMeshKindShowsFromOutside)
{
    // Seen from above and in front, so that faces turned upward and faces turned to the front both
    // point at the camera.
    LookFrom({0.0f, 2.5f, -3.0f}, glm::vec3(0.0f));
    for (MeshKind kind : kMeshKinds) {
        SCOPED_TRACE(std::string(MeshKindName(kind)));
        MeshRenderer* mesh = MakeMesh("Shape", kind, glm::vec3(0.0f));
        const Picture picture = Draw();
        Keep(picture, "kind-" + std::string(MeshKindName(kind)));
        EXPECT_TRUE(IsReddish(Centre(picture)));
        // All the shapes stand at the origin. One left active would cover the next and hide its
        // failure.
        mesh->Owner().SetActive(false);
    }
}

TEST_F(Renderer3d, BackFacesAreCulled_FromInsideABoxNothingShows)
{
    // The box is 3 m wide and centred on the fixture's camera, so every wall is 1.5 m away and
    // shows only its inner side. Any drawn pixel means that back faces got through.
    MakeMesh("Room", MeshKind::Box, {0.0f, 2.0f, -6.0f}, glm::vec3(3.0f));
    const Picture picture = Draw();
    EXPECT_EQ(DrawnPixels(picture), 0);
}

// A layer given to both boxes, the camera's mask for that draw, and whether the boxes must show.
struct LayerCase {
    const char* layer;
    LayerMask mask;
    bool drawn;
};

TEST_F(Renderer3d, DrawsOnlyTheLayersInTheCullingMask)
{
    // Bit 8 makes MaskOf give 256 for this layer; its complement in the cases below is every layer
    // but this one.
    world.Layers().Add("Hidden", 8);
    const LayerCase cases[] = {
        {"Default", kEverything, true},
        {"Hidden", kEverything, true},
        {"Hidden", ~MaskOf(world, {"Hidden"}), false},
        {"Default", ~MaskOf(world, {"Hidden"}), true},
        {"Default", MaskOf(world, {"UI"}), false},
        {"Default", ~MaskOf(world, {"Hidden", "NoSuchLayer"}), true}, // the unknown name adds nothing
    };
    // The boxes stand 1.2 m to either side of the middle, so that each can be probed at its own
    // centre. One moving and one static box take the mask through both ways of drawing.
    MeshRenderer* moving = MakeMesh("Moving", MeshKind::Box, {-1.2f, 0.0f, 0.0f});
    MeshRenderer* fixed = MakeMesh("Static", MeshKind::Box, {1.2f, 0.0f, 0.0f});
    fixed->isStatic = true;
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " under mask " + std::to_string(c.mask));
        moving->Owner().SetLayer(world.LayerFromName(c.layer));
        fixed->Owner().SetLayer(world.LayerFromName(c.layer));
        // The static box is drawn from the cached batch, so its change of layer is announced. The
        // moving box needs no mark.
        fixed->MarkDirty();
        camera->cullingMask = c.mask;
        const Picture picture = Draw();
        EXPECT_EQ(IsReddish(PixelAt(picture, *camera, moving->Owner().Position())), c.drawn) << "moving";
        EXPECT_EQ(IsReddish(PixelAt(picture, *camera, fixed->Owner().Position())), c.drawn) << "static";
    }
}

TEST_F(Renderer3d, TheFaceTurnedToTheLightIsBrighterThanTheFaceTurnedAway)
{
    // A white box turned 45 degrees shows two faces; the light comes from the left (-x).
    engine.GetRender().Light().direction = {1.0f, 0.0f, 0.0f};
    // White, so that a difference in brightness between the faces comes from the light and not
    // from the box's colour.
    MeshRenderer* box = MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f), glm::vec3(2.0f), glm::vec4(1.0f));
    box->Owner().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    LookFrom({0.0f, 0.0f, -6.0f}, glm::vec3(0.0f));
    Picture picture = Draw();
    Keep(picture, "lit-faces");
    // Both probes lie inside the box, not on its surface: turned by 45 degrees, its near edge is
    // at z = -1.41 and its faces slope back from there. The line from the camera to a point 0.5 m
    // left or right of the middle therefore meets the left or the right face well away from the
    // edge.
    const glm::u8vec4 left = PixelAt(picture, *camera, {-0.5f, 0.0f, -0.6f});
    const glm::u8vec4 right = PixelAt(picture, *camera, {0.5f, 0.0f, -0.6f});
    // The margin of 60 keeps rounding or a faint difference from passing as lighting.
    EXPECT_GT(Brightness(left), Brightness(right) + 60);
    EXPECT_GT(Brightness(right), 0) << "the face turned away still shows by the ambient light";

    // The light turned round swaps them.
    engine.GetRender().Light().direction = {-1.0f, 0.0f, 0.0f};
    picture = Draw();
    EXPECT_GT(Brightness(PixelAt(picture, *camera, {0.5f, 0.0f, -0.6f})),
              Brightness(PixelAt(picture, *camera, {-0.5f, 0.0f, -0.6f})) + 60);
}

// The amount is a blend, not a switch, so full, half and missing are each tried on the same box.
TEST_F(Renderer3d, GrayscaleAmountTurnsColourToGrey)
{
    MeshRenderer* box = MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f));
    box->material->SetFloat("_GrayscaleAmount", 1.0f);
    glm::u8vec4 centre = Centre(Draw());
    EXPECT_TRUE(IsGrey(centre)) << glm::ivec4(centre).r << " " << glm::ivec4(centre).g << " " << glm::ivec4(centre).b;
    EXPECT_GT(Brightness(centre), 60) << "grey, not black";

    // At one half, red must still lead green by more than 40 while green itself is above 20, which
    // neither full red nor full grey would satisfy together.
    box->material->SetFloat("_GrayscaleAmount", 0.5f);
    centre = Centre(Draw());
    EXPECT_GT(centre.r, centre.g + 40) << "half way keeps some red";
    EXPECT_GT(centre.g, 20) << "and some grey";

    box->material = nullptr; // none reads as 0: full colour
    EXPECT_TRUE(IsReddish(Centre(Draw())));
}

TEST_F(Renderer3d, SharedMaterialGreysEveryRendererThatHoldsIt)
{
    MeshRenderer* left = MakeMesh("Left", MeshKind::Box, {-1.2f, 0.0f, 0.0f});
    MeshRenderer* right = MakeMesh("Right", MeshKind::Box, {1.2f, 0.0f, 0.0f});
    right->material = left->material;
    // Set after the material is shared and through the left box alone. If the right renderer had
    // taken a copy of the values, it would stay red.
    left->material->SetFloat("_GrayscaleAmount", 1.0f);
    const Picture picture = Draw();
    EXPECT_TRUE(IsGrey(PixelAt(picture, *camera, left->Owner().Position())));
    EXPECT_TRUE(IsGrey(PixelAt(picture, *camera, right->Owner().Position())));
}

TEST_F(Renderer3d, TwoThousandBoxesDrawInOneCallPerBatchAndShow)
{
    LookFrom({0.0f, 22.0f, -24.0f}, glm::vec3(0.0f));
    for (int i = 0; i < 2000; ++i) {
        // A grid of 50 columns and 40 rows, 0.6 m apart. Box 0 stands at (-15, -12) and box 1999
        // at (49 * 0.6 - 15, 39 * 0.6 - 12) = (14.4, 11.4), the corners probed below. Boxes of 0.5
        // m leave gaps of 0.1 m.
        const glm::vec3 place(static_cast<float>(i % 50) * 0.6f - 15.0f, 0.0f, static_cast<float>(i / 50) * 0.6f - 12.0f);
        MeshRenderer* box = MakeMesh("Box", MeshKind::Box, place, glm::vec3(0.5f));
        // Every other box is static, which puts 1000 in each batch.
        box->isStatic = i % 2 == 0;
    }
    const Picture picture = Draw();
    Keep(picture, "two-thousand-boxes");
    const RenderStats stats = renderer.LastStats();
    // The exact count also shows that no box was culled and none was drawn from both batches.
    EXPECT_EQ(stats.instances, 2000);
    EXPECT_EQ(stats.drawCalls, 2); // the static batch and the moving one
    // The grid covers a good part of the picture, its middle and its far corners alike.
    EXPECT_GT(DrawnPixels(picture), kPictureWidth * kPictureHeight / 4);
    for (const glm::vec3 place : {glm::vec3(-15.0f, 0.0f, -12.0f), glm::vec3(14.4f, 0.0f, 11.4f), glm::vec3(0.0f)}) {
        EXPECT_TRUE(IsReddish(PixelAt(picture, *camera, place))) << place.x << ", " << place.z;
    }
}

TEST_F(Renderer3d, StaticRendererShowsAtItsNewPlaceOnceMarkedDirty)
{
    MeshRenderer* box = MakeMesh("Box", MeshKind::Box, {-1.5f, 0.0f, 0.0f});
    box->isStatic = true;
    const glm::vec3 before = box->Owner().Position();
    const glm::vec3 after(1.5f, 0.0f, 0.0f);
    // This draw is more than a check: it fills the static cache with the old place. Without it the
    // next draw would build the batch from the new place and the test would prove nothing.
    EXPECT_TRUE(IsReddish(PixelAt(Draw(), *camera, before)));

    // Moved but not marked: the cached batch still holds the old place.
    box->Owner().SetPosition(after);
    Picture picture = Draw();
    EXPECT_TRUE(IsReddish(PixelAt(picture, *camera, before)));
    EXPECT_FALSE(IsReddish(PixelAt(picture, *camera, after)));

    // Marking a static renderer raises the render system's StaticVersion, which tells the renderer
    // that its batch is out of date.
    box->MarkDirty();
    picture = Draw();
    EXPECT_FALSE(IsReddish(PixelAt(picture, *camera, before)));
    EXPECT_TRUE(IsReddish(PixelAt(picture, *camera, after)));
}

TEST_F(Renderer3d, StaticBatchFollowsStaticRenderersComingGoingAndSwitching)
{
    MeshRenderer* first = MakeMesh("First", MeshKind::Box, {-1.5f, 0.0f, 0.0f});
    first->isStatic = true;
    // Builds the batch with the first box alone, so that the second has to join a batch that
    // already exists.
    Draw();

    // A new static renderer joins the batch without being marked.
    MeshRenderer* second = MakeMesh("Second", MeshKind::Sphere, {1.5f, 0.0f, 0.0f});
    second->isStatic = true;
    Picture picture = Draw();
    EXPECT_TRUE(IsReddish(PixelAt(picture, *camera, second->Owner().Position())));
    EXPECT_EQ(renderer.LastStats().instances, 2);

    // One switched off leaves it.
    first->Owner().SetActive(false);
    picture = Draw();
    EXPECT_FALSE(IsReddish(PixelAt(picture, *camera, {-1.5f, 0.0f, 0.0f})));
    EXPECT_EQ(renderer.LastStats().instances, 1);

    // One made moving again follows its object from then on, drawn once.
    second->isStatic = false;
    second->Owner().SetPosition({-1.5f, 0.0f, 0.0f});
    picture = Draw();
    EXPECT_TRUE(IsReddish(PixelAt(picture, *camera, {-1.5f, 0.0f, 0.0f})));
    EXPECT_FALSE(IsReddish(PixelAt(picture, *camera, {1.5f, 0.0f, 0.0f})));
    EXPECT_EQ(renderer.LastStats().instances, 1);

    // A destroyed one is gone from the batch.
    second->isStatic = true;
    // Puts the renderer back into the batch, so that the destruction has to take it out of one
    // that holds it.
    Draw();
    world.Destroy(&second->Owner());
    picture = Draw();
    EXPECT_EQ(renderer.LastStats().instances, 0);
    EXPECT_EQ(DrawnPixels(picture), 0);
}

// How the box is set for one draw, and whether the ground under it must be darker than open
// ground.
struct ShadowCase {
    bool castsShadow;
    bool isStatic;
    bool darker;
};

TEST_F(Renderer3d, BlobShadowDarkensTheGroundUnderAFloatingObject)
{
    const ShadowCase cases[] = {{true, false, true}, {true, true, true}, {false, false, false}};
    // The line of sight from here to the origin passes through (0, 1.5, -1.5), which is 1.5 m in
    // front of the floating box's middle. The box therefore does not hide the ground probed
    // beneath it.
    LookFrom({0.0f, 6.0f, -6.0f}, glm::vec3(0.0f));
    MakeGround();
    MeshRenderer* box = MakeMesh("Floating", MeshKind::Box, {0.0f, 1.5f, 0.0f});
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(std::string(c.castsShadow ? "casting" : "not casting") + (c.isStatic ? ", static" : ""));
        box->castsShadow = c.castsShadow;
        box->isStatic = c.isStatic;
        // One box serves all the cases and goes from moving to static and back. The mark makes the
        // cached batch follow each change.
        box->MarkDirty();
        const Picture picture = Draw();
        Keep(picture, "blob-shadow");
        const glm::u8vec4 under = PixelAt(picture, *camera, glm::vec3(0.0f));
        const glm::u8vec4 open = PixelAt(picture, *camera, {2.5f, 0.0f, 0.0f});
        if (c.darker) {
            EXPECT_LT(Brightness(under), Brightness(open) - 40);
        } else {
            // Without a blob, two points of the flat ground are lit alike, so the colours can be
            // compared exactly.
            EXPECT_EQ(under, open);
        }
        EXPECT_EQ(renderer.LastStats().shadows, c.castsShadow ? 1 : 0);
        // The blob's edge is soft: half way out it is lighter than in the middle.
        if (c.darker) {
            const glm::u8vec4 edge = PixelAt(picture, *camera, {0.42f, 0.0f, 0.0f});
            EXPECT_GT(Brightness(edge), Brightness(under));
            EXPECT_LT(Brightness(edge), Brightness(open));
        }
    }
}

TEST_F(Renderer3d, BlobShadowRadiusComesFromTheObjectsSizeUnlessGiven)
{
    MeshRenderer* box = MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f), {2.0f, 1.0f, 4.0f});
    // With no radius given, the largest size, here 4 m, is halved and widened by a tenth: 0.5 *
    // 1.1 * 4 = 2.2 m. A given radius is used as it stands, without the tenth.
    EXPECT_FLOAT_EQ(box->ShadowRadius(), 0.5f * 1.1f * 4.0f);
    box->shadowRadius = 0.7f;
    EXPECT_FLOAT_EQ(box->ShadowRadius(), 0.7f);
}

TEST_F(Renderer3d, DrawsNothingAtAZeroSize)
{
    MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f));
    // Calls the renderer directly, because the size has to be other than the fixture's. With a
    // height of 0 there is no width-to-height ratio to build a view from.
    renderer.Draw({0, 0});
    EXPECT_EQ(renderer.LastStats().drawCalls, 0);
}

TEST_F(Renderer3d, MeshRenderersAreKnownWhileActiveAndEnabled)
{
    RenderSystem& render = engine.GetRender();
    MeshRenderer* mesh = MakeMesh("Box", MeshKind::Box, glm::vec3(0.0f));
    // Counts entries instead of asking whether there is one, so that a renderer listed twice after
    // being switched on again shows as 2.
    const auto known = [&] {
        return std::count(render.MeshRenderers().begin(), render.MeshRenderers().end(), mesh);
    };
    EXPECT_EQ(known(), 1);
    mesh->SetEnabled(false);
    EXPECT_EQ(known(), 0);
    // Enabled again before the object is switched off, so that the next count depends on the
    // object's state alone.
    mesh->SetEnabled(true);
    mesh->Owner().SetActive(false);
    EXPECT_EQ(known(), 0);
    mesh->Owner().SetActive(true);
    EXPECT_EQ(known(), 1);

    // Only static renderers coming and going touch the static batch.
    const uint64_t version = render.StaticVersion();
    MakeMesh("Moving", MeshKind::Box, glm::vec3(0.0f));
    mesh->MarkDirty();
    EXPECT_EQ(render.StaticVersion(), version);
    mesh->isStatic = true;
    mesh->MarkDirty();
    // Only a rise is asked for, as the number of steps the version takes is not part of the rule.
    EXPECT_GT(render.StaticVersion(), version);

    world.Destroy(&mesh->Owner());
    engine.Frame();
    // Two renderers were made and one destroyed, so the box named Moving is the one left.
    EXPECT_EQ(render.MeshRenderers().size(), 1u);
}

} // namespace
} // namespace platform::testing
