// A preference record that reads its value as JSON (ui_library/utils/PrefsKeyValue.h) on any
// stored text: what a store on disk may hold under the record's key after another version, a
// crash or a hand edit. The game's engine and JSON client are used, with the store in memory.
//
// Properties: the read gives a value whatever the text, and a value saved and read back again is
// the value saved.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzRecord.h"
#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/json/ExternalJsonClient.h"
#include "framework/json/JsonManager.h"
#include "ui_library/utils/PrefsKeyValue.h"

namespace {

struct Game {
    Game()
    {
        settings->json.client = std::make_shared<Tovrin::ExternalJsonClient>();
        Tovrin::TovrinSettings::SetInstance(settings);
    }
    std::shared_ptr<Tovrin::TovrinSettings> settings = std::make_shared<Tovrin::TovrinSettings>();
    platform::Engine engine{platform::EngineSettings{}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Game game;
    const std::string_view stored = fuzz::AsText(data, size);
    platform::PrefsStore& store = game.engine.Prefs();
    store.SetString("Zoo", stored);

    Sendrik::Utils::PrefsKeyValue<fuzz::Zoo> record;
    record._keyID = "Zoo";
    const fuzz::Zoo read = record.PrefsValue();
    const Tovrin::IJsonManager& json = *Tovrin::JsonManager::Instance();
    record.SetPrefsValue(read);
    const std::string saved = store.GetString("Zoo");
    fuzz::Require(saved == json.Serialize(read), "a record saves the text of its value");
    fuzz::Require(json.Serialize(record.PrefsValue()) == saved, "a saved value reads back as saved");

    // The same text under a plain value's key.
    store.SetString("Best", stored);
    Sendrik::Utils::PrefsKeyValue<int> best;
    best._keyID = "Best";
    best.SetPrefsValue(best.PrefsValue());
    fuzz::Require(store.GetString("Best") == json.Serialize(best.PrefsValue()), "a plain value reads back as saved");

    store.DeleteAll();
    store.Commit();
    game.engine.Captured().Clear(); // the client's lines about bad texts pile up otherwise
    return 0;
}
