#pragma once
// The gameplay screen's one switchboard.
//   UIManager - shows the gameplay page when created, switches between it and the aviary upgrade
//               page, and makes the world-anchored views from their templates under the views
//               container
//
// The two page operations always move the pages in opposite directions: ShowAviaryUpgradePage
// hides the gameplay page, shows the upgrade page and then sets its cards up for the aviary;
// ShowGameplayPage shows the gameplay page and hides the upgrade page. A page not set is skipped;
// without an upgrade page ShowAviaryUpgradePage is reported in the log and leaves the gameplay
// page as it is.
// Created, it shows the gameplay page and initialises the upgrade page, so that the upgrade
// page, switched off, reads Hidden rather than a page's uninitialised Shown.
//
// Each Spawn call makes a new copy of its template as a child of _viewsContainer (a rectangle
// stretched over the whole screen, since views place themselves by anchors in it) and returns
// the copy's view; the caller owns it, the manager keeps no list. Interact views come out
// switched off (InteractView.h); the need-paper marker comes out as its template is, and its
// owner switches it off after placing it. A missing template or container is reported in the
// log with the field's name, and the call returns nullptr.

#include "core/Component.h"
#include "core/Object.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIFollowObject.h"
#include "pages/Page_ORV.h"

namespace platform {
template <typename>
class FieldList;
class SceneObject;
} // namespace platform

namespace Game {

class Aviary;
class PageAviaryUpgrade;

class UIManager : public platform::ComponentOf<UIManager> {
public:
    // Its configuration fields; the three view templates by name.
    static void DescribeFields(platform::FieldList<UIManager>& fields);

    // --- Configuration ---
    platform::Ref<Orvella::Page_ORV> _gameplayPage;           // the always-on overlay
    platform::Ref<PageAviaryUpgrade> _aviaryUpgradePage;      // where an aviary's next animal is chosen
    platform::Ref<platform::SceneObject> _viewsContainer;     // parent of every world-anchored view
    platform::Ref<InteractView> _aviaryInteractViewPrefab;    // cleaning progress over aviary objects
    platform::Ref<InteractView> _receptionInteractViewPrefab; // serving progress over the reception desk
    platform::Ref<UIFollowObject> _needPaperViewPrefab;       // a toilet's need-paper marker

    // --- Operations ---
    // An aviary's level rose: its upgrade page in place of the gameplay page (see above).
    void ShowAviaryUpgradePage(Aviary* aviary);
    // An animal was chosen: the gameplay page back.
    void ShowGameplayPage();
    InteractView* SpawnAviaryInteractView();
    InteractView* SpawnReceptionInteractView();
    UIFollowObject* SpawnNeedPaperView();

protected:
    void OnCreated() override;

private:
    template <typename View>
    View* Spawn(const platform::Ref<View>& prefab, const char* field);
};

} // namespace Game
