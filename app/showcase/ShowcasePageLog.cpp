/*
 * Turns a page's shown and hidden events into log lines. Handlers are attached on creation and
 * detached on destruction, and both pass their word to one writer that adds the page's name.
 */
#include "showcase/ShowcasePageLog.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace app {

void ShowcasePageLog::OnCreated()
{
    if (Orvella::Page_ORV* page = _page.Get()) {
        page->OnShownEvent.Add(this, &ShowcasePageLog::LogShown);
        page->OnHiddenEvent.Add(this, &ShowcasePageLog::LogHidden);
    }
}

void ShowcasePageLog::OnDestroyed()
{
    // The page may have gone first when the scene unloads.
    if (Orvella::Page_ORV* page = _page.Get()) {
        // Names the same object and method pairs as OnCreated, so both lists must change together.
        page->OnShownEvent.Remove(this, &ShowcasePageLog::LogShown);
        page->OnHiddenEvent.Remove(this, &ShowcasePageLog::LogHidden);
    }
}

void ShowcasePageLog::Write(std::string_view what)
{
    const Orvella::Page_ORV* page = _page.Get();
    const std::string name = page ? page->Owner().Name() : std::string("(gone)");
    GetWorld().GetLog().Info("Showcase -> " + name + " " + std::string(what));
}

} // namespace app
