/*
 * Takes the JSON client from the settings at registration and logs an error when setup or a later
 * conversion has none.
 */
#include "framework/json/JsonManager.h"

#include "engine/RunningEngine.h"
#include "framework/boot/TovrinSettings.h"
#include "log/Log.h"

namespace Tovrin {

void IJsonManager::ReportNoClient(std::string_view operation)
{
    // Static, with no world of its own, so it needs the running engine's log; without an engine
    // the message is dropped.
    if (platform::EngineRunning()) {
        platform::EngineLog().Error(fmt::format("Tovrin -> Json -> JsonManager -> Can't {}: JSON client wasn't assigned.", operation));
    }
}

void JsonManager::Initialise()
{
    const JsonSettings& settings = TovrinSettings::Instance()->json;
    if (settings.enabled && settings.client) _client = settings.client;
    if (!_client) GetWorld().GetLog().Error("JSON client wasn't assigned!");
}

} // namespace Tovrin
