#pragma once
// Writes a log line each time a page of the showcase finishes showing or hiding.
//   ShowcasePageLog - "Showcase -> PageA shown", "Showcase -> PageA hidden" (the page's object
//                     name), on the page's OnShownEvent and OnHiddenEvent; scenarios check
//                     them with `expect log`

#include <string_view>

#include "core/Component.h"
#include "core/Object.h"
#include "pages/Page_ORV.h"

namespace app {

class ShowcasePageLog : public platform::ComponentOf<ShowcasePageLog> {
public:
    // --- Configuration ---
    platform::Ref<Orvella::Page_ORV> _page; // the page listened to

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void LogShown() { Write("shown"); }
    void LogHidden() { Write("hidden"); }
    void Write(std::string_view what);
};

} // namespace app
