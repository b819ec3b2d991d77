/*
 * Swaps the gameplay page with the aviary upgrade page and makes views from templates. OnCreated
 * brings both pages to a known state, and the two page operations then move them in opposite
 * directions. The three spawn methods differ only in the template and field name they hand to
 * Spawn, which does the checks, the copy and the lookup. References are tested where they are
 * used, so a missing page costs only its own step, except in ShowAviaryUpgradePage.
 */
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/PageAviaryUpgrade.h"
#include "log/Log.h"

namespace Game {

void UIManager::DescribeFields(platform::FieldList<UIManager>& fields)
{
    fields.Add("_gameplayPage", &UIManager::_gameplayPage)
        .Add("_aviaryUpgradePage", &UIManager::_aviaryUpgradePage)
        .Add("_viewsContainer", &UIManager::_viewsContainer)
        .AddTemplate("_aviaryInteractViewPrefab", &UIManager::_aviaryInteractViewPrefab)
        .AddTemplate("_receptionInteractViewPrefab", &UIManager::_receptionInteractViewPrefab)
        .AddTemplate("_needPaperViewPrefab", &UIManager::_needPaperViewPrefab);
}

void UIManager::OnCreated()
{
    if (Orvella::Page_ORV* page = _gameplayPage.Get()) page->StartShowing();
    // A page reads Shown until it is initialised; the upgrade page, switched off until a level
    // rise, then reads Hidden as it is.
    if (PageAviaryUpgrade* upgrade = _aviaryUpgradePage.Get()) upgrade->Initialize();
}

void UIManager::ShowAviaryUpgradePage(Aviary* aviary)
{
    PageAviaryUpgrade* upgrade = _aviaryUpgradePage.Get();
    // Tested before the gameplay page is touched: hiding that page first would leave the player
    // with neither page on screen.
    if (!upgrade) {
        GetWorld().GetLog().Error(fmt::format(
            "UIManager on '{}': no _aviaryUpgradePage set; the aviary's next animal can't be chosen.", Owner().Path()));
        return;
    }
    if (Orvella::Page_ORV* gameplay = _gameplayPage.Get()) gameplay->StartHiding();
    upgrade->StartShowing();
    upgrade->Setup(aviary);
}

void UIManager::ShowGameplayPage()
{
    if (Orvella::Page_ORV* gameplay = _gameplayPage.Get()) gameplay->StartShowing();
    if (PageAviaryUpgrade* upgrade = _aviaryUpgradePage.Get()) upgrade->StartHiding();
}

InteractView* UIManager::SpawnAviaryInteractView()
{
    return Spawn(_aviaryInteractViewPrefab, "_aviaryInteractViewPrefab");
}

InteractView* UIManager::SpawnReceptionInteractView()
{
    return Spawn(_receptionInteractViewPrefab, "_receptionInteractViewPrefab");
}

UIFollowObject* UIManager::SpawnNeedPaperView()
{
    return Spawn(_needPaperViewPrefab, "_needPaperViewPrefab");
}

// Defined here and not in the header because its only callers are the three methods above; a call
// from another source file would find no definition to link to.
template <typename View>
View* UIManager::Spawn(const platform::Ref<View>& prefab, const char* field)
{
    const View* source = prefab.Get();
    platform::SceneObject* container = _viewsContainer.Get();
    if (!source || !container) {
        // With both missing, the message names the template field; the container is named only
        // once the template is there.
        GetWorld().GetLog().Error(fmt::format("UIManager on '{}': no {} set; no view is made.", Owner().Path(),
                                              source ? "_viewsContainer" : field));
        return nullptr;
    }
    platform::InstantiateOptions options;
    options.parent = container;
    platform::SceneObject* copy = GetWorld().Instantiate(source->Owner(), options);
    // The copied object is the one the template's view sits on, so the copy carries its own view
    // on its root and no search of the children is needed.
    return copy->GetComponent<View>();
}

} // namespace Game
