/*
 * Takes the JSON client from the settings at startup and logs an error at startup, and for each
 * conversion, when there is none.
 */
#include "framework/json/JsonManager.h"

#include "framework/boot/TovrinSettings.h"

namespace Tovrin {

void IJsonManager::ReportNoClient(std::string_view operation)
{
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->GetLog().Error(fmt::format("Tovrin -> Json -> JsonManager -> Can't {}: JSON client wasn't assigned.", operation));
    }
}

void JsonManager::Initialise()
{
    const JsonSettings& settings = TovrinSettings::Instance()->json;
    if (settings.enabled && settings.client) _client = settings.client;
    // Also logged when json.enabled is false, since the configured client is then not taken.
    if (!_client) GetWorld().GetLog().Error("JSON client wasn't assigned!");
}

} // namespace Tovrin
