/*
 * Creates the shared settings on first request and answers questions about them. One static slot
 * holds the object: sharedSettings fills it, areSharedSettingsLoaded only looks, and
 * ForgetSharedSettingsForTests empties it.
 */
#include "game/app/App.h"

#include "game/app/Constants.h"
#include "game/app/NativeCloud.h"

#include "eng/io/Folders.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/CloudKeyValueStore.h"

namespace korvun::game {

std::unique_ptr<GameSettings>& App::Slot()
{
    static std::unique_ptr<GameSettings> s_settings;
    return s_settings;
}

GameSettings& App::sharedSettings()
{
    if (Slot()) return *Slot();
    // A store installed beforehand is kept; this one is only the fallback.
    if (!NativeCloud::HasStore())
        NativeCloud::SetStore(
            std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store.json"));
    Slot() = std::make_unique<GameSettings>(std::make_unique<korvun::engine::FileStreamStrategy>(
        std::string(Constants::GameSettingsFile), eng::PersistentFolder().string()));
    NativeCloud::CloudSync();
    NativeCloud::CloudRetrieveAllValues();
    return *Slot();
}

bool App::areSharedSettingsLoaded()
{
    return Slot() != nullptr;
}

bool App::IsNewPlayer()
{
    // This loads the settings if nothing has yet.
    const GameSettings& settings = sharedSettings();
    return settings.numberWins == 0 && settings.cloud.games_won == 0;
}

void App::ForgetSharedSettingsForTests()
{
    // References handed out earlier by sharedSettings dangle from here on.
    Slot().reset();
}

} // namespace korvun::game
