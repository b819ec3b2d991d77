// Pictures of models: the parts a model shows, the fixed three-quarter view that frames it, and
// the pictures drawn from them into the UI atlas.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ModelPictureKit.h"
#include "render/ModelPicture.h"
#include "render/UiAtlas.h"
#include "render/gl/OffscreenContext.h"

namespace platform::testing {
namespace {

constexpr int kCellArea = UiAtlas::kPictureCell * UiAtlas::kPictureCell;

TEST(ModelParts, AreTheEnabledRenderersOfTheModelWhereTheyStand)
{
    // Parts come in the order the builder added them: the walls at 0, the roof at 1.
    const std::vector<ModelPart> tower = BuildModelParts(&BuildTower);
    ASSERT_EQ(tower.size(), 2u);
    EXPECT_EQ(tower[0].mesh, MeshKind::Box);
    EXPECT_EQ(tower[0].color, glm::vec3(kTowerRed));
    // glm matrices are indexed by column: column 3 holds the translation, and [1][1] is the y
    // scale as long as the part is not turned.
    EXPECT_EQ(glm::vec3(tower[0].transform[3]), glm::vec3(0.0f, 0.8f, 0.0f));
    EXPECT_EQ(tower[0].transform[1][1], 1.6f) << "the part's size is its scale";
    EXPECT_EQ(tower[1].mesh, MeshKind::Cone);

    EXPECT_EQ(BuildModelParts(&BuildSnowman).size(), 3u) << "the switched-off hat is not in the picture";
    EXPECT_TRUE(BuildModelParts(&BuildNothing).empty());
    EXPECT_TRUE(BuildModelParts(nullptr).empty());
}

// Where a world point lands in the picture: x and y -1..1 across the frame, z the depth -1..1.
glm::vec3 InFrame(const PictureView& view, glm::vec3 point)
{
    // The division by w gives frame coordinates for a perspective projection, and changes nothing
    // for an orthographic one, where w is 1.
    const glm::vec4 clip = view.viewProjection * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(FrameModel, ShowsTheWholeModelCentred_ItsLargerSideAcrossMostOfTheFrame)
{
    for (const ModelBuild build : {&BuildTower, &BuildSnowman}) {
        const std::vector<ModelPart> parts = BuildModelParts(build);
        const PictureView view = FrameModel(parts, LightSettings{});
        // Start the wrong way round and far outside the frame, so that the first vertex sets both
        // ends.
        glm::vec2 least(10.0f), most(-10.0f);
        for (const ModelPart& part : parts) {
            // Uses the mesh's own vertices and not the corners of a box round it: a cone's box
            // reaches well past its tip, which would blur the tight limits below.
            for (const glm::vec3& corner : BuildMesh(part.mesh).positions) {
                const glm::vec3 p = InFrame(view, glm::vec3(part.transform * glm::vec4(corner, 1.0f)));
                EXPECT_GT(p.z, -1.0f) << "not clipped near";
                EXPECT_LT(p.z, 1.0f) << "nor far";
                least = glm::min(least, glm::vec2(p));
                most = glm::max(most, glm::vec2(p));
            }
        }
        // The frame is 2 wide (-1 to 1), so a margin of 5% on each side is 0.1 and leaves -0.9 to
        // 0.9; the limits allow 0.01 more. The larger side then spans about 1.8, hence the floor
        // of 1.75. The smaller side may span less, so only the larger one is held to it.
        EXPECT_GE(least.x, -0.91f);
        EXPECT_GE(least.y, -0.91f);
        EXPECT_LE(most.x, 0.91f);
        EXPECT_LE(most.y, 0.91f);
        EXPECT_NEAR(least.x + most.x, 0.0f, 0.02f) << "centred";
        EXPECT_NEAR(least.y + most.y, 0.0f, 0.02f);
        EXPECT_GT(std::max(most.x - least.x, most.y - least.y), 1.75f) << "a margin of 5% each side, no more";
    }
}

TEST(FrameModel, LooksFromAboveTheModelsFrontRight_WithTheSceneLightTurnedAlong)
{
    const std::vector<ModelPart> parts = BuildModelParts(&BuildTower);
    const PictureView view = FrameModel(parts, LightSettings{});
    // Half way up the tower, which stands from y 0 to 2. Each pair of points below lies evenly
    // about it, so comparing their depths tells which side the camera is on.
    const glm::vec3 middle(0.0f, 1.0f, 0.0f);
    const glm::vec3 front = InFrame(view, middle + glm::vec3(0, 0, 1)), back = InFrame(view, middle - glm::vec3(0, 0, 1));
    const glm::vec3 right = InFrame(view, middle + glm::vec3(1, 0, 0)), left = InFrame(view, middle - glm::vec3(1, 0, 0));
    EXPECT_LT(front.z, back.z) << "the front is nearer";
    EXPECT_LT(right.z, left.z) << "and so is the right side";
    // With the two depth checks this settles the handedness: seen from +x and +z with y up, +z
    // falls to the right only in a left-handed world. A mirrored view would pass the depth checks
    // and fail here.
    EXPECT_GT(front.x, back.x) << "the front is to the right in the picture";
    EXPECT_GT(InFrame(view, middle + glm::vec3(0, 1, 0)).y, InFrame(view, middle).y) << "up is up";
    const glm::vec3 top = InFrame(view, middle + glm::vec3(0, 0.5f, 0)), bottom = InFrame(view, middle - glm::vec3(0, 0.5f, 0));
    EXPECT_LT(top.z, bottom.z) << "seen from above";

    // The scene's sun comes from over the left shoulder of a camera looking along +z; the
    // picture's from over its own camera's left shoulder.
    EXPECT_NEAR(glm::length(view.toLight), 1.0f, 1e-5f);
    // toLight is a direction, so it is added to the middle to get a point one metre towards the
    // light that can be projected and compared like the others.
    const glm::vec3 sun = middle + view.toLight;
    EXPECT_GT(InFrame(view, sun).y, InFrame(view, middle).y) << "above";
    EXPECT_LT(InFrame(view, sun).x, InFrame(view, middle).x) << "to the left";
    EXPECT_LT(InFrame(view, sun).z, InFrame(view, middle).z) << "on the camera's side";
}

class AtlasPictures : public ::testing::Test {
protected:
    // The order here fixes the picture numbers the tests use: tower 0, snowman 1, nothing 2. The
    // table has to be filled before an atlas is constructed from it.
    AtlasPictures()
    {
        sprites.AddPicture("picture.tower", &BuildTower);
        sprites.AddPicture("picture.snowman", &BuildSnowman);
        sprites.AddPicture("picture.nothing", &BuildNothing);
    }

    // Lives from before the test body until after it, so the atlases, which are locals of the
    // tests, are made, read back and destroyed while there is a context.
    OffscreenContext context{64, 64};
    SpriteTable sprites;
};

TEST_F(AtlasPictures, DrawsEachModelInItsOwnCell_LitAndShaded_OnATransparentGround)
{
    const UiAtlas atlas(nullptr, sprites, LightSettings{});
    ASSERT_EQ(atlas.PictureCount(), 3);
    for (int picture : {0, 1}) {
        SCOPED_TRACE(sprites.Pictures()[static_cast<size_t>(picture)].name);
        const CellLook look = LookAt(ReadPictureCell(atlas, picture));
        EXPECT_GT(look.opaque, kCellArea / 10) << "the model shows";
        EXPECT_GT(look.transparent, kCellArea / 4) << "and the ground round it is clear";
        EXPECT_TRUE(look.clearCorners);
        EXPECT_GE(look.colours, 4) << "faces turned to and from the light: not one flat colour";
        // FrameModel aims at about 90% of the frame for the larger side; 85% leaves room for edges
        // that fall between pixels.
        EXPECT_GT(std::max(look.maxX - look.minX, look.maxY - look.minY), UiAtlas::kPictureCell * 85 / 100) << "framed";
        EXPECT_GT(look.minX, 0);
        EXPECT_GT(look.minY, 0);
        EXPECT_LT(look.maxX, UiAtlas::kPictureCell);
        EXPECT_LT(look.maxY, UiAtlas::kPictureCell);
    }
    const Picture tower = ReadPictureCell(atlas, 0);
    EXPECT_GT(DifferingPixels(tower, ReadPictureCell(atlas, 1)), kCellArea / 10) << "two models, two pictures";
    EXPECT_EQ(LookAt(ReadPictureCell(atlas, 2)).transparent, kCellArea) << "a model with no parts: an empty picture";

    // In the model's colours: the red walls below, the blue roof on top (rows count from the top).
    int redRow = -1, blueRow = -1;
    // redRow ends as the lowest red row and blueRow as the first blue one from the top. The colour
    // tests compare channels with each other, so that shading may darken a face without hiding its
    // hue: the wall colour unshaded is about (217, 38, 31), and 217 is well over 2 * 38 + 20 = 96.
    for (int y = 0; y < tower.height; ++y) {
        for (int x = 0; x < tower.width; ++x) {
            const glm::ivec4 p(tower.At(x, y));
            if (p.a == 255 && p.r > 2 * p.g + 20 && p.r > 2 * p.b + 20) redRow = std::max(redRow, y);
            if (p.a == 255 && p.b > 2 * p.r + 20 && blueRow < 0) blueRow = y;
        }
    }
    EXPECT_GE(blueRow, 0) << "blue roof";
    EXPECT_GT(redRow, blueRow) << "red walls under it";
}

TEST_F(AtlasPictures, CellsLieInTheTexture_ThePictureUprightAsAGlyphIs)
{
    const UiAtlas atlas(nullptr, sprites, LightSettings{});
    const glm::vec2 size(atlas.Size());
    for (int picture = 0; picture < atlas.PictureCount(); ++picture) {
        const AtlasCell cell = atlas.PictureCell(picture);
        const glm::vec2 origin(atlas.PictureOrigin(picture));
        // The origin is the cell's corner of least u and v, and the bottom row of the picture lies
        // there. The upper left corner therefore has the greater v, and the overlap check below
        // has to sort the corners before comparing them.
        EXPECT_EQ(cell.lowerRight, (origin + glm::vec2(UiAtlas::kPictureCell, 0.0f)) / size);
        EXPECT_EQ(cell.upperLeft, (origin + glm::vec2(0.0f, UiAtlas::kPictureCell)) / size) << "v runs down the picture";
        EXPECT_LE(origin.x + UiAtlas::kPictureCell, size.x);
        EXPECT_LE(origin.y + UiAtlas::kPictureCell, size.y);
    }
    // Clear of each other and of the icons' cells.
    const auto overlap = [](const AtlasCell& a, const AtlasCell& b) {
        const glm::vec2 aLow = glm::min(a.upperLeft, a.lowerRight), aHigh = glm::max(a.upperLeft, a.lowerRight);
        const glm::vec2 bLow = glm::min(b.upperLeft, b.lowerRight), bHigh = glm::max(b.upperLeft, b.lowerRight);
        // Strict comparisons, so cells that only share an edge do not count: 0 to 0.25 and 0.25 to
        // 0.5 are clear of each other.
        return aLow.x < bHigh.x && bLow.x < aHigh.x && aLow.y < bHigh.y && bLow.y < aHigh.y;
    };
    for (int picture = 0; picture < atlas.PictureCount(); ++picture) {
        for (int other = picture + 1; other < atlas.PictureCount(); ++other) {
            EXPECT_FALSE(overlap(atlas.PictureCell(picture), atlas.PictureCell(other))) << picture << " " << other;
        }
        for (int icon = 0; icon < atlas.IconCount(); ++icon) {
            EXPECT_FALSE(overlap(atlas.PictureCell(picture), atlas.IconCell(icon))) << picture << " icon " << icon;
        }
    }
    // Three pictures are numbered 0 to 2, so 3 is the first number past the end. Equal corners
    // make a cell with no area.
    EXPECT_EQ(atlas.PictureCell(3).upperLeft, atlas.PictureCell(3).lowerRight) << "not in the atlas: an empty cell";
    EXPECT_EQ(atlas.PictureCell(-1).upperLeft, atlas.PictureCell(-1).lowerRight);

    const UiAtlas none(nullptr, SpriteTable{}, LightSettings{});
    EXPECT_EQ(none.PictureCount(), 0);
    EXPECT_EQ(none.IconCount(), atlas.IconCount());
}

TEST_F(AtlasPictures, TheLightGivenIsTheLightDrawnWith)
{
    LightSettings dark;
    // All three have to be black: ambient or ground light left on would still tint the faces.
    dark.color = dark.ambientColor = dark.groundColor = glm::vec3(0.0f);
    const UiAtlas lit(nullptr, sprites, LightSettings{});
    const UiAtlas unlit(nullptr, sprites, dark);
    const Picture tower = ReadPictureCell(unlit, 0);
    int lightPixels = 0;
    for (int y = 0; y < tower.height; ++y) {
        for (int x = 0; x < tower.width; ++x) {
            const glm::u8vec4 p = tower.At(x, y);
            // The channels are added as int, so the sum cannot wrap round to 0 as it could in 8
            // bits.
            if (p.r + p.g + p.b > 0) ++lightPixels;
        }
    }
    EXPECT_EQ(lightPixels, 0) << "no light: a black outline";
    // Light must affect colour only: the model still covers its pixels at full alpha, which also
    // shows that the zero count above is not just an empty cell.
    EXPECT_GT(LookAt(tower).opaque, kCellArea / 10);
    EXPECT_GT(DifferingPixels(ReadPictureCell(lit, 0), tower), kCellArea / 10);
}

} // namespace
} // namespace platform::testing
