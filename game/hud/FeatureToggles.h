#pragma once

#include "game/app/settings/ServerMessages.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string_view>

namespace korvun::game {

/// Values the maker sets remotely, kept in the player's cloud settings so that they hold offline too: today the
/// version of the push-notification token. One live instance, found or made on first use and kept across scenes;
/// it fetches the remote settings from the game-service endpoint once it starts. With no endpoint configured the
/// fetch fails at once and every value keeps its stored or default value.
class FeatureToggles final : public eng::Script {
    ENG_SCRIPT(FeatureToggles, 0)

public:
    static constexpr std::string_view kPushTokenVersion = "push_token_version";
    static constexpr int32_t kDefaultPushTokenVersion = 1;

    static FeatureToggles& sharedInstance();
    /// The stored version of the push-notification token; 1 when none is stored.
    static int32_t pushTokenVersion();

    /// Takes the remote values into the cloud settings and saves them when they came from the server or changed;
    /// otherwise only logs the remote keys. Never throws.
    void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int32_t serverResponse);

    /// The values of the last fetch that succeeded.
    RemoteSettingsMessage remote;

protected:
    /// Starts the fetch once the scenes run.
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    uint64_t m_success = 0;
    uint64_t m_fail = 0;
};

} // namespace korvun::game
