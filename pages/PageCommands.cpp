/*
 * Adds a command that compares a page's status with an expected one. The status word is parsed
 * when the step is built, while the object and its page are looked up when it runs.
 */
#include "pages/PageCommands.h"

#include <array>
#include <string>

#include "engine/Engine.h"
#include "pages/Page_ORV.h"
#include "scenario/Scenario.h"

namespace Orvella {

namespace {

PageStatus_ORV ParsePageStatus(const std::string& word)
{
    constexpr std::array statuses = {PageStatus_ORV::Shown, PageStatus_ORV::Showing, PageStatus_ORV::Hidden,
                                     PageStatus_ORV::Hiding};
    for (const PageStatus_ORV status : statuses) {
        // Compares with the same names the failure message prints, so a reported status can be
        // pasted into a script.
        if (PageStatusName(status) == word) return status;
    }
    // A misspelt status fails as a syntax error before the step can run. The list in the text is
    // written by hand and must follow the array above.
    throw platform::ScenarioSyntaxError("'" + word + "' is not one of Shown Showing Hidden Hiding");
}

} // namespace

void AddPageCommands(platform::ScenarioCommands& commands)
{
    commands.Add("expect page", "expect page PATH Shown|Showing|Hidden|Hiding",
                 [](const std::vector<std::string>& args) -> platform::ScenarioStep {
                     platform::ExpectArgumentCount(args, 2);
                     const std::string path = args[0];
                     const PageStatus_ORV expected = ParsePageStatus(args[1]);
                     return [path, expected](platform::ScenarioContext& c) {
                         const platform::SceneObject* object = c.GetEngine().GetWorld().Find(path);
                         if (!object) return platform::CheckResult::Failed("no such object");
                         // Looks on the named object itself, so PATH must lead to the page's own
                         // object.
                         const Page_ORV* page = object->GetComponent<Page_ORV>();
                         if (!page) return platform::CheckResult::Failed("no page");
                         if (page->Status() == expected) return platform::CheckResult::Held();
                         return platform::CheckResult::Failed(std::string(PageStatusName(page->Status())));
                     };
                 });
}

} // namespace Orvella
