/*
 * Brings remotely set values into the player's cloud settings, where pushTokenVersion reads them
 * back. On the first frame the component subscribes to the shared downloader and starts a fetch. A
 * success replaces the remote copy and goes on to be stored and saved, while a failure only logs
 * the keys already held. Both subscriptions end when the component is destroyed.
 */
#include "game/hud/FeatureToggles.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"
#include "foundation/core/Singleton.h"

#include "eng/core/Engine.h"
#include "eng/core/Handle.h"
#include "eng/core/Scene.h"
#include "eng/net/WebRequest.h"

#include <exception>
#include <string>

namespace korvun::game {

using korvun::engine::Log;

FeatureToggles& FeatureToggles::sharedInstance()
{
    return korvun::engine::Singleton<FeatureToggles>::sharedInstance();
}

int32_t FeatureToggles::pushTokenVersion()
{
    return App::sharedSettings().cloud.GetInt(std::string(kPushTokenVersion), kDefaultPushTokenVersion);
}

void FeatureToggles::OnFirstFrame()
{
    // The downloader outlives scenes and engines: its callbacks reach the toggles only while they live.
    DownloadRemoteSettings& download = DownloadRemoteSettings::sharedInstance();
    // Both callbacks are subscribed before BeginDownload, because a fetch that fails at once would
    // otherwise report to nobody.
    m_success = download.SubscribeSuccessCallback(
        [self = eng::Handle<FeatureToggles>(*this)](const RemoteSettingsMessage& fetched) {
            FeatureToggles* toggles = self.Get();
            if (toggles == nullptr) return;
            // Compared before the assignment below, after which the two maps would always be
            // equal.
            const bool changed = fetched.values != toggles->remote.values;
            toggles->remote = fetched;
            toggles->HandleRemoteSettings(true, changed, 200);
        });
    m_fail
        = download.SubscribeFailCallback([self = eng::Handle<FeatureToggles>(*this)](const eng::WebRequest& request) {
              if (FeatureToggles* toggles = self.Get())
                  toggles->HandleRemoteSettings(false, false, static_cast<int32_t>(request.responseCode()));
          });
    download.BeginDownload(&GetEntity().GetScene().GetEngine(), 0.0f);
}

void FeatureToggles::OnDestroyed()
{
    DownloadRemoteSettings::Unsubscribe(m_success);
    DownloadRemoteSettings::Unsubscribe(m_fail);
}

// Any successful fetch takes the saving branch, even with unchanged values, since its first
// argument is true. The response code is not used.
void FeatureToggles::HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int32_t)
{
    try {
        if (wasUpdatedFromServer || settingsChanged) {
            GameSettings& settings = App::sharedSettings();
            const std::string key(kPushTokenVersion);
            const auto fetched = remote.values.find(key);
            // A fetch without the key keeps what is stored: with 3 stored, 3 is written back, and
            // with nothing stored the default 1 is written.
            const int32_t version = fetched != remote.values.end()
                ? fetched->second
                : settings.cloud.GetInt(key, kDefaultPushTokenVersion);
            settings.cloud.SetInt(key, version);
            if (auto saved = settings.Save(); saved.HasError())
                Log::Warning("The settings could not be saved: {0}", saved.ErrorText());
            return;
        }
        std::string keys;
        for (const auto& [key, value] : remote.values)
            keys += (keys.empty() ? "" : ", ") + key;
        Log::Info("Remote Settings have not changed. Keys: '{0}'", keys);
    } catch (const std::exception& failure) {
        // A standard exception ends here as a log line instead of passing up into the downloader's
        // callback.
        Log::Error("Exception on HandleRemoteSettings - {0}", failure.what());
    }
}

} // namespace korvun::game
