// The UI manager: the gameplay page shown when it is created, and views made from the game's
// own templates under the views container, each call a new view that its caller owns.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ViewsFixture.h"
#include "core/SceneObject.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIFollowObject.h"
#include "game/ui/UIManager.h"
#include "game/ui/ViewTemplates.h"
#include "pages/Page_ORV.h"
#include "pages/ScaleElement_ORV.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace Game::testing {
namespace {

class UIManagerTest : public ViewsTest {
protected:
    UIManagerTest()
    {
        // The gameplay page as a level leaves it: switched off, one element that scales in.
        platform::SceneObject* page = world.CreateObject("GameplayPage", canvas);
        page->SetActive(false);
        page->AddComponent<platform::CanvasGroup>();
        world.CreateObject("Counters", page)->AddComponent<Orvella::ScaleElement_ORV>()->_showStartScale = glm::vec3(0.0f);
        gameplayPage = page->AddComponent<Orvella::Page_ORV>();
    }

    UIManager* MakeManager(bool withTemplates = true)
    {
        platform::SceneObject* object = world.CreateObject("UIManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<UIManager>();
        manager->_gameplayPage = gameplayPage;
        manager->_viewsContainer = views;
        if (withTemplates) {
            manager->_aviaryInteractViewPrefab = BuildAviaryInteractViewTemplate(world)->GetComponent<InteractView>();
            manager->_receptionInteractViewPrefab = BuildReceptionInteractViewTemplate(world)->GetComponent<InteractView>();
            manager->_needPaperViewPrefab = BuildNeedPaperViewTemplate(world)->GetComponent<UIFollowObject>();
        }
        object->SetActive(true);
        return manager;
    }

    Orvella::Page_ORV* gameplayPage = nullptr;
};

TEST_F(UIManagerTest, Created_TheGameplayPageShows)
{
    MakeManager();
    EXPECT_TRUE(gameplayPage->Owner().ActiveSelf());
    Frames(120);
    EXPECT_EQ(gameplayPage->Status(), Orvella::PageStatus_ORV::Shown);
}

TEST_F(UIManagerTest, Spawns_ANewViewUnderTheContainerEachCall_InteractViewsHidden)
{
    UIManager* manager = MakeManager();
    struct Spawned {
        std::string name;
        UIFollowObject* view;
        bool startsActive;
    };
    const Spawned spawned[] = {
        {"aviary", manager->SpawnAviaryInteractView(), false},
        {"aviary again", manager->SpawnAviaryInteractView(), false},
        {"reception", manager->SpawnReceptionInteractView(), false},
        {"need paper", manager->SpawnNeedPaperView(), true},
    };
    std::set<UIFollowObject*> distinct;
    for (const Spawned& s : spawned) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.view, nullptr);
        EXPECT_EQ(s.view->Owner().Parent(), views);
        EXPECT_EQ(s.view->Owner().ActiveSelf(), s.startsActive);
        EXPECT_TRUE(s.view->IsCreated());
        distinct.insert(s.view);
    }
    EXPECT_EQ(distinct.size(), 4u) << "a new view each call";
    EXPECT_EQ(views->Children().size(), 4u);

    // A spawned bar works as its owner uses it: placed over its object, shown, filled.
    platform::SceneObject* desk = world.CreateObject("Reception");
    desk->SetPosition({0.0f, 0.0f, 10.0f});
    auto* bar = static_cast<InteractView*>(spawned[2].view);
    bar->Setup(*desk);
    bar->UpdateInteractDisplay(0.5f);
    bar->Show();
    Frames(20);
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    EXPECT_FALSE(bar->Offscreen());
    const auto* fill = bar->Owner().FindChild("Fill")->GetComponent<platform::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
}

// A level builds the desk before its UI root: the desk spawns and shows its bar while the views'
// container is still switched off, so the bar is created only when the container comes on. The
// desk's Show stands; a bar nobody showed still starts hidden.
TEST_F(UIManagerTest, ABarShownBeforeItsContainerIsOn_StaysShownOnceCreated)
{
    UIManager* manager = MakeManager();
    canvas->SetActive(false);
    auto* shown = static_cast<InteractView*>(manager->SpawnReceptionInteractView());
    auto* untouched = static_cast<InteractView*>(manager->SpawnAviaryInteractView());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(untouched, nullptr);
    ASSERT_FALSE(shown->IsCreated()) << "nothing is created under a switched-off container";
    shown->Show();
    canvas->SetActive(true);
    Frames(20);
    EXPECT_TRUE(shown->IsCreated());
    EXPECT_TRUE(shown->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(shown->Owner().LocalScale().x, 1.0f) << "grown to full size";
    EXPECT_FALSE(untouched->Owner().ActiveSelf());
}

TEST_F(UIManagerTest, AMissingTemplate_IsReportedByItsField_AndNoViewIsMade)
{
    UIManager* manager = MakeManager(false);
    EXPECT_EQ(manager->SpawnReceptionInteractView(), nullptr);
    EXPECT_TRUE(engine.Captured().Contains("UIManager on 'UIManager': no _receptionInteractViewPrefab set"));
    EXPECT_EQ(manager->SpawnNeedPaperView(), nullptr);
    EXPECT_TRUE(engine.Captured().Contains("no _needPaperViewPrefab set"));
    EXPECT_TRUE(views->Children().empty());
}

// A screen without an upgrade page can't offer the choice: said in the log, and the gameplay
// page stays.
TEST_F(UIManagerTest, NoUpgradePage_IsReportedWhenAnAviaryAsksForIt_AndTheGameplayPageStays)
{
    UIManager* manager = MakeManager();
    Frames(120);
    manager->ShowAviaryUpgradePage(nullptr);
    EXPECT_TRUE(engine.Captured().Contains("UIManager on 'UIManager': no _aviaryUpgradePage set"));
    Frames(120);
    EXPECT_EQ(gameplayPage->Status(), Orvella::PageStatus_ORV::Shown);
}

} // namespace
} // namespace Game::testing
