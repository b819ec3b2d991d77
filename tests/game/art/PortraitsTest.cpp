// The animals' portraits: one for every species the aviaries hold, named for its model, drawn
// from the model itself, each its own picture; and as the upgrade page shows them, at 160 px.
// Set ZOO_TEST_PICTURES to a folder to keep the portraits and the picture of the page's buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/art/Portraits.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalTemplates.h"
#include "game/zoo/AviaryAnimalInfo.h"
#include "platform/render/ModelPictureKit.h"
#include "platform/render/UiDrawTest.h"
#include "render/ModelPicture.h"
#include "render/UiAtlas.h"
#include "render/Sprites.h"
#include "render/gl/OffscreenContext.h"
#include "time/Time.h"
#include "log/Log.h"

namespace Game::testing {
namespace {

using platform::UiAtlas;
using platform::Sprite;
using platform::SpriteShape;
using platform::SpriteTable;

constexpr int kCellArea = UiAtlas::kPictureCell * UiAtlas::kPictureCell;

TEST(Portraits, EverySpeciesHasOneNamedForItsModel_DrawnFromThatModel_SettingUpTwiceChangesNothing)
{
    SpriteTable sprites;
    RegisterPortraits(sprites);
    RegisterPortraits(sprites);
    ASSERT_EQ(sprites.Pictures().size(), kAnimalTemplates.size());
    std::set<int> pictures;
    for (const std::string_view species : kAnimalTemplates) {
        const std::string name = PortraitName(species);
        EXPECT_EQ(name, "portrait." + std::string(species));
        const std::optional<Sprite> sprite = sprites.Find(name);
        ASSERT_TRUE(sprite.has_value()) << name;
        ASSERT_EQ(sprite->shape, SpriteShape::Picture) << name;
        pictures.insert(sprite->picture);
        // Its model is the species' own: the root it builds is named for it.
        platform::Time time;
        platform::Log log;
        platform::World world(time, log);
        const platform::SceneObject* model = sprites.Pictures()[static_cast<size_t>(sprite->picture)].build(world, nullptr);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Name(), species);
    }
    EXPECT_EQ(pictures.size(), kAnimalTemplates.size());
}

// Every animal of a shipped level is of a species with a portrait, and a variant that names its
// icon names its animals' portrait.
void ExpectPortraitsFor(const char* file, bool iconsSet)
{
    SCOPED_TRACE(file);
    ShippedLevel level(file);
    ASSERT_TRUE(level.Load());
    RegisterPortraits(level.engine.GetRender().Sprites());
    const SpriteTable& sprites = level.engine.GetRender().Sprites();
    const std::vector<AviaryAnimalInfo*> variants = AllInScene<AviaryAnimalInfo>(level.world, true);
    ASSERT_FALSE(variants.empty());
    for (const AviaryAnimalInfo* variant : variants) {
        std::set<std::string> species;
        for (const Animal* animal : variant->Owner().GetComponentsInChildren<Animal>(true)) {
            for (const platform::SceneObject* part : animal->Owner().Children()) {
                for (const std::string_view known : kAnimalTemplates) {
                    if (part->Name() == known) species.insert(std::string(known));
                }
            }
        }
        SCOPED_TRACE(variant->Owner().Name());
        ASSERT_EQ(species.size(), 1u) << "one species a variant";
        const std::string portrait = PortraitName(*species.begin());
        ASSERT_TRUE(sprites.Find(portrait).has_value()) << portrait;
        EXPECT_EQ(sprites.Find(portrait)->shape, SpriteShape::Picture);
        if (iconsSet) {
            EXPECT_EQ(variant->AnimalIcon, portrait);
        } else {
            EXPECT_TRUE(variant->AnimalIcon.empty() || variant->AnimalIcon == portrait) << variant->AnimalIcon;
        }
    }
}

TEST(Portraits, EveryAnimalOfTheShippedLevelsHasItsPortrait_TheZooShowsIt)
{
    ExpectPortraitsFor("levels/zoo.json", true);
    ExpectPortraitsFor("levels/stress.json", false);
}

class PortraitPictures : public ::testing::Test {
protected:
    PortraitPictures() { RegisterPortraits(sprites); }

    int Number(std::string_view species) const { return sprites.Find(PortraitName(species))->picture; }

    platform::OffscreenContext context{64, 64};
    SpriteTable sprites;
};

TEST_F(PortraitPictures, EachIsItsAnimalOnAClearGround_NotOneFlatColour_AndNoTwoAlike)
{
    const UiAtlas atlas(nullptr, sprites, platform::LightSettings{});
    ASSERT_EQ(atlas.PictureCount(), static_cast<int>(kAnimalTemplates.size()));
    std::vector<platform::Picture> cells;
    for (const std::string_view species : kAnimalTemplates) {
        SCOPED_TRACE(std::string(species));
        cells.push_back(platform::testing::ReadPictureCell(atlas, Number(species)));
        if (const char* folder = std::getenv("ZOO_TEST_PICTURES")) {
            std::string error;
            platform::WritePng(std::string(folder) + "/" + PortraitName(species) + ".png", cells.back(), error);
        }
        const platform::testing::CellLook look = platform::testing::LookAt(cells.back());
        EXPECT_GT(look.opaque, kCellArea / 12) << "the animal shows";
        EXPECT_TRUE(look.clearCorners) << "on a transparent ground";
        EXPECT_GT(look.transparent, kCellArea / 5);
        EXPECT_GE(look.colours, 6) << "shaded, with its own markings";
        EXPECT_GT(std::max(look.maxX - look.minX, look.maxY - look.minY), UiAtlas::kPictureCell * 85 / 100) << "framed";
    }
    for (size_t a = 0; a < cells.size(); ++a) {
        for (size_t b = a + 1; b < cells.size(); ++b) {
            EXPECT_GT(platform::testing::DifferingPixels(cells[a], cells[b]), kCellArea / 10)
                << kAnimalTemplates[a] << " and " << kAnimalTemplates[b];
        }
    }
}

// The upgrade page's buttons as the player sees them: a portrait of 160 px on a pale rounded
// button, on the page's dark backdrop.
class PortraitButtons : public platform::testing::UiDrawTest {
protected:
    static constexpr int kButton = 160;

    PortraitButtons() { RegisterPortraits(engine.GetRender().Sprites()); }

    platform::Image* Button(int x, const std::string& portrait)
    {
        MakeImage(root, {static_cast<float>(x), 10.0f}, {kButton, kButton}, {0.96f, 0.93f, 0.84f, 1.0f}, "rounded");
        return MakeImage(root, {static_cast<float>(x), 10.0f}, {kButton, kButton}, platform::testing::kWhite, portrait);
    }
};

TEST_F(PortraitButtons, TheGiraffeAndTheElephantShowOnTheirButtons_EachItsOwnPicture)
{
    Button(0, "portrait.Giraffe");
    Button(kWidth - kButton, "portrait.Elephant");
    Draw();
    if (const char* folder = std::getenv("ZOO_TEST_PICTURES")) {
        std::string error;
        EXPECT_TRUE(platform::WritePng(std::string(folder) + "/portrait-buttons.png", picture, error)) << error;
    }
    EXPECT_EQ(engine.Captured().Count("unknown sprite"), 0u);
    // The giraffe's yellow and the elephant's grey, each on its own button, over the button's cream.
    const glm::ivec3 cream = At(6, 90); // the button's left edge, beside the giraffe
    EXPECT_GT(cream.r, 200);
    int yellow = 0, grey = 0;
    for (int y = 10; y < 10 + kButton; ++y) {
        for (int x = 0; x < kButton; ++x) {
            const glm::ivec3 g = At(x, y), e = At(kWidth - kButton + x, y);
            if (g.r > g.b + 60 && g.g > g.b + 30 && g != cream) ++yellow;
            if (std::abs(e.r - e.g) < 12 && e.b >= e.r && e.r < 170 && e.r > 40) ++grey;
        }
    }
    EXPECT_GT(yellow, kButton * kButton / 20) << "the giraffe";
    EXPECT_GT(grey, kButton * kButton / 12) << "the elephant";
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
}

} // namespace
} // namespace Game::testing
