/*
 * Assembles the gameplay screen as a template: a canvas root, full-screen containers under it, and
 * the manager that ties them together. The containers come first because the counters, corner and
 * banner are added into the gameplay page, and the manager can only be wired to parts that exist.
 * The world-anchored views are not placed in the tree; the manager gets references to their own
 * templates.
 */
#include "game/ui/GameplayUiTemplate.h"

#include <glm/vec2.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/MoneyCounter.h"
#include "game/ui/AviaryUpgradePage.h"
#include "game/ui/InteractView.h"
#include "game/ui/SettingsCorner.h"
#include "game/ui/ZooCompleteBanner.h"
#include "game/ui/StarsCounter.h"
#include "game/ui/UIFollowObject.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiTemplates.h"
#include "game/ui/ViewTemplates.h"
#include "pages/Page_ORV.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace Game {

namespace {

// Anchors at the parent's opposite corners with a zero size delta make the rectangle exactly as
// large as its parent, so it follows when the screen size changes.
platform::SceneObject& StretchedUnder(platform::World& world, platform::SceneObject& parent, const std::string& name)
{
    platform::SceneObject* child = world.CreateObject(name, &parent);
    auto* rect = child->AddComponent<platform::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(0.0f);
    return *child;
}

// Gives null both when there is no template under that name and when its root lacks the requested
// component, so a mismatched type leaves the manager's field empty.
template <typename View>
View* ViewOf(platform::World& world, const char* templateName)
{
    platform::SceneObject* view = FindOrBuildUiTemplate(world, templateName);
    return view ? view->GetComponent<View>() : nullptr;
}

} // namespace

platform::SceneObject* BuildGameplayUiTemplate(platform::World& world)
{
    platform::SceneObject* root = world.CreateTemplate(kGameplayUiTemplate);
    root->AddComponent<platform::Canvas>();
    platform::SceneObject& views = StretchedUnder(world, *root, "Views");
    platform::SceneObject& page = StretchedUnder(world, *root, "GameplayPage");
    page.SetActive(false);
    page.AddComponent<platform::CanvasGroup>();
    auto* gameplayPage = page.AddComponent<Orvella::Page_ORV>();
    AddMoneyCounter(world, page);
    AddStarsCounter(world, page);
    AddSettingsCorner(world, page);
    AddZooCompleteBanner(world, page);
    // Built under the root rather than inside the gameplay page, so switching that page off does
    // not take the upgrade page with it.
    PageAviaryUpgrade& upgradePage = AddAviaryUpgradePage(world, *root);

    auto* manager = root->AddComponent<UIManager>();
    manager->_gameplayPage = gameplayPage;
    manager->_aviaryUpgradePage = &upgradePage;
    manager->_viewsContainer = &views;
    manager->_aviaryInteractViewPrefab = ViewOf<InteractView>(world, kAviaryInteractViewTemplate);
    manager->_receptionInteractViewPrefab = ViewOf<InteractView>(world, kReceptionInteractViewTemplate);
    manager->_needPaperViewPrefab = ViewOf<UIFollowObject>(world, kNeedPaperViewTemplate);
    return root;
}

} // namespace Game
