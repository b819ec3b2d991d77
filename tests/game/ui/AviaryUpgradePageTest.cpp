// The aviary upgrade page on the gameplay screen: a level rise shows the aviary's view with one
// card per animal of the new level; a card previews its animal, its Choose takes it, stores the
// choice, closes the aviary view and brings the gameplay page back. Cards past the level's
// animals are hidden; cards never set up do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "game/ui/AviaryUpgradePage.h"
#include "game/ui/CameraController.h"
#include "game/ui/CameraRigTemplate.h"
#include "game/ui/GameplayUiTemplate.h"
#include "game/ui/PageAviaryUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiTemplates.h"
#include "game/ui/UpgradeButton.h"
#include "game/zoo/AviaryFixture.h"
#include "pages/Page_ORV.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Game::testing {
namespace {

using Orvella::PageStatus_ORV;

// Notes, when its object comes on or goes off, what `note` reads at that moment.
class Witness : public platform::ComponentOf<Witness> {
public:
    std::function<void(const std::string&)> note;

protected:
    void OnBecameEnabled() override
    {
        if (note) note("on " + Owner().Name());
    }
    void OnBecameDisabled() override
    {
        if (note) note("off " + Owner().Name());
    }
};

// The aviaries' small zoo with the game's camera rig and gameplay screen, copied from their
// templates and injected as a level's container does: the cards get the rig's controller and
// the screen's manager, the stars view the zoo.
class AviaryUpgradePageTest : public ::testing::Test, public AviaryZoo {
protected:
    AviaryUpgradePageTest()
    {
        platform::SceneObject* rigCopy = world.Instantiate(*FindOrBuildUiTemplate(world, kCameraRigTemplate));
        cameras = rigCopy->GetComponent<CameraController>();
        container.BindInstance(cameras);
        platform::InstantiateOptions options;
        options.prepare = [this](platform::SceneObject& copy) {
            container.BindInstance(copy.GetComponent<UIManager>());
            container.Inject(copy);
        };
        screen = world.Instantiate(*FindOrBuildUiTemplate(world, kGameplayUiTemplate), options)->GetComponent<UIManager>();
        page = screen->_aviaryUpgradePage.Get();
        gameplayPage = screen->_gameplayPage.Get();
        for (int i = 1; i <= kUpgradeCards; ++i) {
            cards.push_back(page->Owner().FindChild("UpgradeButton_" + std::to_string(i))->GetComponent<UpgradeButton>());
        }
        engine.Frame();
    }

    // An aviary wired to the rig and the screen, with levels (level 1 lists Variant2, Variant3).
    Aviary* LevelledAviary(const std::string& name = "Aviary_1")
    {
        Aviary* aviary = Build(name, {0.0f, 0.0f, 5.0f}, true);
        aviary->Construct(cameras, screen, zoo);
        return Start(aviary);
    }

    // Adds a variant to the last level of an aviary not yet started.
    AviaryAnimalInfo* AddVariant(Aviary& aviary, const std::string& name, int stars, int multiplier)
    {
        auto* info = world.CreateObject(name, &aviary.Owner())->AddComponent<AviaryAnimalInfo>();
        info->Stars = stars;
        info->MoneyMultiplier = multiplier;
        info->AnimalIcon = "portrait." + name;
        aviary._animalsLevels.back().emplace_back(info);
        return info;
    }

    // An aviary of one level listing three variants: Variant0, Variant1 (the fixture's) and Third.
    Aviary* ThreeVariantAviary()
    {
        Aviary* aviary = Build("Aviary_2", {10.0f, 0.0f, 5.0f});
        aviary->Construct(cameras, screen, zoo);
        AddVariant(*aviary, "Third", 9, 4);
        return Start(aviary);
    }

    static std::string Label(const platform::Ref<platform::Text>& label) { return label.Get() ? label->text : "(none)"; }
    bool AviaryViewOn() const { return cameras->_aviaryVC->Owner().ActiveSelf(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    // A tap at the middle of the object, as a finger gives it.
    void Tap(const platform::SceneObject& object)
    {
        engine.GetInput().PressPointer(object.GetComponent<platform::RectTransform>()->ScreenCenter());
        engine.GetInput().ReleasePointer();
        Frames(2);
    }

    CameraController* cameras = nullptr;
    UIManager* screen = nullptr;
    PageAviaryUpgrade* page = nullptr;
    Orvella::Page_ORV* gameplayPage = nullptr;
    std::vector<UpgradeButton*> cards;
};

TEST_F(AviaryUpgradePageTest, ALevelRise_ShowsTheAviaryViewAndTheCards_AndWaitsForTheChoice)
{
    Aviary* aviary = LevelledAviary();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    PayUpgrade();
    EXPECT_TRUE(AviaryViewOn());
    Frames(60);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(gameplayPage->Status(), PageStatus_ORV::Hidden);
    EXPECT_EQ(cards[0]->BoundAviary(), aviary);
    EXPECT_EQ(cards[1]->BoundAviary(), aviary);
    EXPECT_EQ(Label(cards[0]->_starsCountDisplay), "+6") << "Variant2, the new level's first";
    EXPECT_EQ(Label(cards[1]->_starsCountDisplay), "+7");
    EXPECT_TRUE(aviary->GetAviaryAnimalInfoByIndex(0)->Owner().ActiveSelf()) << "the first is previewed";

    RunSeconds(20.0);
    EXPECT_TRUE(AviaryViewOn());
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant0");
    EXPECT_EQ(zoo->Stars(), 0);
}

// A kill after the upgrade's last portion was saved and before the animal was chosen: the next
// start offers the choice again, once; a start with the choice saved offers nothing.
TEST_F(AviaryUpgradePageTest, AnUpgradePaidAndLeftUnchosen_OffersTheChoiceAgainOnTheNextStart_Once)
{
    Prefs().SetInt("AviaryUpgrade_currentCost", 0);
    Aviary* aviary = LevelledAviary();
    Frames(60);
    EXPECT_TRUE(AviaryViewOn());
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(cards[0]->BoundAviary(), aviary);
    EXPECT_EQ(Label(cards[1]->_starsCountDisplay), "+7");
    cards[1]->Get();
    EXPECT_EQ(zoo->Stars(), 7);
    EXPECT_EQ(Prefs().GetInt("Aviary_1_animalIndex", -1), 1);
    EXPECT_FALSE(AviaryViewOn());
}

TEST_F(AviaryUpgradePageTest, AStartWithTheUpgradesChoiceSaved_OffersNothing)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
    };
    const std::vector<Case> cases = {
        {"no upgrade paid", {}},
        {"chosen at level 1", {{"AviaryUpgrade_currentCost", 0}, {"Aviary_1_animalIndex", 1}, {"Aviary_1_chosenLevel", 1}}},
        {"chosen in a store older than the chosen level", {{"AviaryUpgrade_currentCost", 0}, {"Aviary_1_animalIndex", 0}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "Aviary_" + std::to_string(i + 1);
        for (const auto& [key, value] : cases[i].stored) {
            std::string renamed = key;
            if (renamed.starts_with("Aviary_1")) renamed.replace(0, 8, name);
            Prefs().SetInt(renamed, value);
        }
        Build(name, {10.0f * static_cast<float>(i), 0.0f, 5.0f}, true)->Construct(cameras, screen, zoo);
        Start(zoo->_aviaries.back().Get());
        Frames(60);
        EXPECT_FALSE(AviaryViewOn()) << cases[i].what;
        EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden) << cases[i].what;
        Prefs().DeleteKey("AviaryUpgrade_currentCost");
    }
    EXPECT_EQ(zoo->Stars(), 0);
}

// A finger on the card previews; a finger on its Choose takes the animal and closes the page.
TEST_F(AviaryUpgradePageTest, TappingACard_Previews_AndTappingItsChoose_TakesTheAnimal)
{
    Aviary* aviary = LevelledAviary();
    PayUpgrade();
    Frames(60);
    platform::SceneObject& variant3 = aviary->GetAviaryAnimalInfoByIndex(1)->Owner();
    ASSERT_FALSE(variant3.ActiveSelf());

    Tap(cards[1]->Owner());
    EXPECT_TRUE(variant3.ActiveSelf());
    EXPECT_FALSE(aviary->GetAviaryAnimalInfoByIndex(0)->Owner().ActiveSelf());
    EXPECT_EQ(zoo->Stars(), 0) << "a preview awards nothing";
    EXPECT_TRUE(AviaryViewOn());

    Tap(*cards[1]->Owner().FindChild("Choose"));
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), "Variant3");
    EXPECT_EQ(Prefs().GetInt("Aviary_1_animalIndex", -1), 1);
    EXPECT_EQ(zoo->Stars(), 7);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_FALSE(AviaryViewOn());
    Frames(60);
    EXPECT_EQ(gameplayPage->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    EXPECT_FALSE(page->Owner().ActiveSelf());
}

// Get: the choice is stored (and its stars given) before the camera goes off, and the camera
// goes off before the gameplay page is asked to show.
TEST_F(AviaryUpgradePageTest, Get_StoresTheChoice_ThenClosesTheAviaryView_ThenShowsTheGameplayPage)
{
    LevelledAviary();
    PayUpgrade();
    Frames(60);
    std::vector<std::string> notes;
    // Added while the camera is on; the note is set after its first switch-on.
    cameras->_aviaryVC->Owner().AddComponent<Witness>()->note = [&](const std::string& what) {
        notes.push_back(what + ": index " + std::to_string(Prefs().GetInt("Aviary_1_animalIndex", -1)) + ", stars " +
                        std::to_string(zoo->Stars()) + ", gameplay page " +
                        std::string(Orvella::PageStatusName(gameplayPage->Status())));
    };
    cards[1]->Get();
    ASSERT_EQ(notes, std::vector<std::string>{"off AviaryVC: index 1, stars 7, gameplay page Hidden"});
    EXPECT_NE(gameplayPage->Status(), PageStatus_ORV::Hidden) << "asked to show after the camera";
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hiding);
}

// The page sets its cards up in array order, after it was asked to show: a card coming on can
// only be heard once the page's object is on. (A page never hidden before finishes showing at
// once, so it already reads Shown.)
TEST_F(AviaryUpgradePageTest, Setup_SetsTheCardsUpInArrayOrder_OnceThePageIsShowing)
{
    Aviary* aviary = ThreeVariantAviary();
    page->_upgradeButtons = {cards[2], cards[0], cards[1]};
    std::vector<std::string> notes;
    for (UpgradeButton* card : cards) {
        card->Owner().SetActive(false);
        card->Owner().AddComponent<Witness>()->note = [&](const std::string& what) {
            if (what.starts_with("on ")) notes.push_back(what + ", page " + std::string(Orvella::PageStatusName(page->Status())));
        };
    }
    screen->ShowAviaryUpgradePage(aviary);
    EXPECT_EQ(notes, (std::vector<std::string>{"on UpgradeButton_3, page Shown", "on UpgradeButton_1, page Shown",
                                               "on UpgradeButton_2, page Shown"}));
}

// What a card shows is its animal's: the icon, "+stars" and "xmultiplier".
struct CardCase {
    int stars;
    int multiplier;
    std::string starsText;
    std::string moneyText;
};

TEST_F(AviaryUpgradePageTest, ACard_ShowsItsAnimalsIconStarsAndMultiplier)
{
    const CardCase cases[] = {{5, 3, "+5", "x3"}, {0, 1, "+0", "x1"}, {12, 10, "+12", "x10"}};
    Aviary* aviary = ThreeVariantAviary();
    AviaryAnimalInfo* third = aviary->GetAviaryAnimalInfoByIndex(2);
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.starsText);
        third->Stars = c.stars;
        third->MoneyMultiplier = c.multiplier;
        cards[2]->Setup(aviary);
        EXPECT_EQ(Label(cards[2]->_starsCountDisplay), c.starsText);
        EXPECT_EQ(Label(cards[2]->_moneyCountDisplay), c.moneyText);
        EXPECT_EQ(cards[2]->_image->sprite, "portrait.Third");
    }
}

// A level with two animals hides the third card (rather than repeat the second), and binds it
// to nothing; a level with three shows it again, with its own animal.
TEST_F(AviaryUpgradePageTest, CardsPastTheLevelsAnimals_AreHidden_AndShownAgainForALevelWithMore)
{
    Aviary* two = LevelledAviary();
    Aviary* three = ThreeVariantAviary();
    page->Owner().SetActive(true);
    const auto x = [](const UpgradeButton* card) { return card->Owner().GetComponent<platform::RectTransform>()->anchoredPosition.x; };

    page->Setup(two);
    Frames(1);
    EXPECT_TRUE(cards[0]->Owner().ActiveSelf());
    EXPECT_TRUE(cards[1]->Owner().ActiveSelf());
    EXPECT_FALSE(cards[2]->Owner().ActiveSelf());
    EXPECT_EQ(cards[2]->BoundAviary(), nullptr);
    EXPECT_FLOAT_EQ(x(cards[0]), -x(cards[1])) << "the two shown sit centred";
    cards[2]->Get();
    cards[2]->Preview();
    EXPECT_EQ(zoo->Stars(), 0) << "a hidden card stands for no animal";
    EXPECT_FALSE(Prefs().HasKey("Aviary_1_animalIndex"));

    page->Setup(three);
    Frames(1);
    EXPECT_TRUE(cards[2]->Owner().ActiveSelf());
    EXPECT_EQ(cards[2]->BoundAviary(), three);
    EXPECT_EQ(Label(cards[2]->_starsCountDisplay), "+9");
    EXPECT_EQ(Label(cards[2]->_moneyCountDisplay), "x4");
    EXPECT_FLOAT_EQ(x(cards[1]), 0.0f) << "the middle of three";
    EXPECT_FLOAT_EQ(x(cards[0]), -x(cards[2]));
    cards[2]->Get();
    EXPECT_EQ(three->CurrentAviaryAnimalInfo()->Owner().Name(), "Third");
    EXPECT_EQ(zoo->Stars(), 9);
}

// The row fits a portrait canvas 720 units wide with room to spare, whatever the screen.
TEST_F(AviaryUpgradePageTest, TheRowOfThreeCards_IsAtMost700UnitsWide)
{
    page->Setup(ThreeVariantAviary());
    page->Owner().SetActive(true);
    Frames(1);
    const auto* left = cards[0]->Owner().GetComponent<platform::RectTransform>();
    const auto* right = cards[2]->Owner().GetComponent<platform::RectTransform>();
    const float width = (right->anchoredPosition.x + 0.5f * right->sizeDelta.x) -
                        (left->anchoredPosition.x - 0.5f * left->sizeDelta.x);
    EXPECT_LE(width, kUpgradeRowWidth);
    EXPECT_LE(kUpgradeRowWidth, 700.0f);
}

TEST_F(AviaryUpgradePageTest, GetOrPreview_OnACardNeverSetUp_DoesNothing)
{
    Aviary* aviary = LevelledAviary();
    const std::string shownBefore = aviary->CurrentAviaryAnimalInfo()->Owner().Name();
    for (UpgradeButton* card : cards) {
        card->Preview();
        card->Get();
    }
    EXPECT_EQ(aviary->CurrentAviaryAnimalInfo()->Owner().Name(), shownBefore);
    EXPECT_FALSE(aviary->GetAviaryAnimalInfoByIndex(1)->Owner().ActiveSelf()) << "nothing previewed";
    EXPECT_FALSE(Prefs().HasKey("Aviary_1_animalIndex"));
    EXPECT_EQ(zoo->Stars(), 0);
    Frames(30);
    EXPECT_EQ(gameplayPage->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden) << "no page was switched";
}

TEST_F(AviaryUpgradePageTest, ShowingTheUpgradePage_ThenTheGameplayPage_LeavesTheGameplayPageShown)
{
    Aviary* aviary = LevelledAviary();
    screen->ShowAviaryUpgradePage(aviary);
    screen->ShowGameplayPage();
    Frames(60);
    EXPECT_EQ(gameplayPage->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    EXPECT_FALSE(page->Owner().ActiveSelf());
}

} // namespace
} // namespace Game::testing
