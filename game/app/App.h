#pragma once

#include "game/app/GameSettings.h"

#include <memory>

namespace korvun::game {

/// The application shell's access to the shared settings.
class App {
public:
    /// The shared settings, read from "gamesettings.bin" in the persistent data folder on first use.
    static GameSettings& sharedSettings();
    /// Whether sharedSettings has been created; never loads them.
    static bool areSharedSettingsLoaded();
    /// No win on this device nor in the cloud statistics.
    static bool IsNewPlayer();
    /// Drops the shared settings so the next use reads the file again. Tests only.
    static void ForgetSharedSettingsForTests();

private:
    static std::unique_ptr<GameSettings>& Slot();
};

} // namespace korvun::game
