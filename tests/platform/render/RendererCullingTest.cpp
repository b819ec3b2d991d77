// The renderer leaves out the moving meshes the camera cannot see and the small details far away,
// and draws small round meshes coarse.
#include "platform/render/WorldRenderFixture.h"


namespace platform::testing {
namespace {

using RendererCulling = WorldRenderTest;

// The fixture's camera stands at (0, 2, -6) looking at the origin, 50 degrees high on a 16:9
// picture: on the ground across the origin the view spans x = -5.24..5.24 m.
TEST_F(RendererCulling, LeavesOutExactlyTheMeshesOutsideTheView)
{
    struct Case {
        const char* what;
        glm::vec3 place;
        bool isStatic;
        bool drawn;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, false, true},
        {"off the middle", {1.5f, 0.5f, 2}, false, true},
        {"left of the view", {-15, 0, 0}, false, false},
        {"right of the view", {15, 0, 0}, false, false},
        {"above the view", {0, 15, 0}, false, false},
        {"below the view", {0, -15, 0}, false, false},
        {"behind the camera", {0, 2, -12}, false, false},
        {"past the far plane", {0, 0, 400}, false, false},
        {"straddling the left edge", {-5.4f, 0, 0}, false, true},
        {"static, in the view", {-1.5f, 0, 1}, true, true},
        {"static, out of the view", {30, 0, 0}, true, false}, // its square of ground is out of it
        {"static, behind the camera", {0, 0, -20}, true, false},
    };
    int drawn = 0;
    int culled = 0;
    for (const Case& c : cases) {
        MeshRenderer* box = MakeMesh(c.what, MeshKind::Box, c.place, glm::vec3(0.5f));
        box->isStatic = c.isStatic;
        drawn += c.drawn ? 1 : 0;
        culled += c.drawn ? 0 : 1;
    }
    const Picture picture = Draw();
    Keep(picture, "culling");
    EXPECT_EQ(renderer.LastStats().instances, drawn);
    EXPECT_EQ(renderer.LastStats().culled, culled);
    // The straddling box shows at the picture's left edge.
    EXPECT_NE(PixelAt(picture, *camera, {-5.3f, 0.0f, 0.0f}), ClearPixel()); // the picture's first column
    EXPECT_TRUE(IsReddish(Centre(picture)));
}

TEST_F(RendererCulling, ADetailIsDrawnWithinItsDistanceAndLeftOutBeyondIt)
{
    MeshRenderer* detail = MakeMesh("Eye", MeshKind::Sphere, {0, 0, 0}, glm::vec3(1.0f));
    detail->hideBeyond = 7.0f; // the camera is 6.3 m away
    Picture picture = Draw();
    Keep(picture, "detail-near");
    EXPECT_EQ(renderer.LastStats().instances, 1);
    EXPECT_TRUE(IsReddish(Centre(picture)));

    detail->Owner().SetPosition({0, 0, 1});
    picture = Draw();
    EXPECT_EQ(renderer.LastStats().instances, 0);
    EXPECT_EQ(renderer.LastStats().culled, 1);
    EXPECT_EQ(Centre(picture), ClearPixel());
}

TEST_F(RendererCulling, ASmallRoundMeshFarAwayIsDrawnCoarse_NearInFull)
{
    MeshRenderer* ball = MakeMesh("Ball", MeshKind::Sphere, {0, 0, 0}, glm::vec3(3.0f));
    Picture picture = Draw();
    Keep(picture, "round-near");
    EXPECT_EQ(renderer.LastStats().coarse, 0);
    EXPECT_TRUE(IsReddish(Centre(picture)));

    // 0.3 m across at 6.3 m: about 4 pixels on this 90-pixel-high picture.
    ball->Owner().SetLocalScale(glm::vec3(0.3f));
    picture = Draw();
    Keep(picture, "round-far");
    EXPECT_EQ(renderer.LastStats().coarse, 1);
    EXPECT_EQ(renderer.LastStats().instances, 1);
    EXPECT_NE(Centre(picture), ClearPixel());
}

// A blob shadow is judged on its own: the object above the top of the picture still shows its
// blob on the ground in view, and one far to the side shows neither.
TEST_F(RendererCulling, ABlobShadowShowsWhenItIsInViewThoughItsObjectIsNot)
{
    MakeGround()->isStatic = true;
    MeshRenderer* above = MakeMesh("Above", MeshKind::Box, {0, 5, 0}, glm::vec3(0.5f));
    above->castsShadow = true;
    above->shadowRadius = 0.6f;
    MeshRenderer* aside = MakeMesh("Aside", MeshKind::Box, {30, 5, 0}, glm::vec3(0.5f));
    aside->castsShadow = true;
    const Picture picture = Draw();
    EXPECT_EQ(renderer.LastStats().culled, 2);
    EXPECT_EQ(renderer.LastStats().shadows, 1);
    EXPECT_TRUE(PixelAt(picture, *camera, {0, 0, 0}) != PixelAt(picture, *camera, {2, 0, 0})) << "the blob darkens the ground";
}

} // namespace
} // namespace platform::testing
