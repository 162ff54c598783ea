#pragma once

#include "game/app/settings/ServerMessages.h"
#include "game/app/shell/GameServiceEndpoint.h"

#include "eng/coro/Coro.h"
#include "eng/io/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Engine;
class WebRequest;
} // namespace eng

namespace korvun::game {

/// The prepared, unsent request of each message kind, on the game-service endpoint.
std::shared_ptr<eng::WebRequest> GetWebRequest(const KorvunServerMessage& message);
std::shared_ptr<eng::WebRequest> GetWebRequest(const SeedMessage& message);
std::shared_ptr<eng::WebRequest> GetWebRequest(const GamesInProgressMessage& message);
std::shared_ptr<eng::WebRequest> GetWebRequest(const RemoteSettingsMessage& message);

/// The largest news reply read; a larger one is refused unread.
inline constexpr size_t kMaxNewsReplyBytes = 256 * 1024;

/// Fills a message from a finished, successful request; the reason when the reply is not the message.
eng::IoResult ReadReply(const eng::WebRequest& request, KorvunServerMessage& message);
eng::IoResult ReadReply(const eng::WebRequest& request, SeedMessage& message);
/// The active-games reply is a count in decimal, optionally followed by line feeds.
eng::IoResult ReadReply(const eng::WebRequest& request, GamesInProgressMessage& message);
/// The remote settings reply is a JSON object; its whole-number values within 32 bits are kept.
eng::IoResult ReadReply(const eng::WebRequest& request, RemoteSettingsMessage& message);

/// One downloader per message kind: one download at a time, run as a routine of the running engine, its
/// reply handed to every success subscriber or the finished request to every failure subscriber.
template <class T> class Download {
public:
    using Event = std::function<void(const T& message)>;
    using OnFailCallback = std::function<void(const eng::WebRequest& request)>;
    using Subscription = uint64_t;

    /// The live downloader of this kind, made on first use.
    static Download& sharedInstance();
    /// The live downloader, or null when none was made yet (unsubscribing never makes one).
    static Download* existingInstance();

    Subscription SubscribeSuccessCallback(Event callback);
    Subscription SubscribeFailCallback(OnFailCallback callback);
    /// Removes a success or failure subscription; unknown subscriptions are ignored.
    static void Unsubscribe(Subscription subscription);

    /// Starts a download on the engine's frames unless one of this kind runs; the callbacks come no sooner than
    /// the minimum delay. Without an engine it fails at once. Answers whether a download is running.
    bool BeginDownload(eng::Engine* engine, float minimumDelaySeconds);
    bool isDownloading() const { return downloading; }

private:
    eng::Coro IDownload(std::shared_ptr<T> message, float minimumDelaySeconds);
    void Fail(const eng::WebRequest& request);
    static Download*& existingSlot()
    {
        static Download* s_live = nullptr;
        return s_live;
    }

    std::map<Subscription, Event> onComplete;
    std::map<Subscription, OnFailCallback> onFail;
    Subscription nextSubscription = 1;
    bool downloading = false;
    /// The engine and routine of the running download: one that went with its engine is over.
    const void* downloadEngine = nullptr;
    uint64_t downloadRoutine = 0;
};

using DownloadComms = Download<KorvunServerMessage>;
using DownloadSeed = Download<SeedMessage>;
using DownloadGamesInProgress = Download<GamesInProgressMessage>;
using DownloadRemoteSettings = Download<RemoteSettingsMessage>;

extern template class Download<KorvunServerMessage>;
extern template class Download<SeedMessage>;
extern template class Download<GamesInProgressMessage>;
extern template class Download<RemoteSettingsMessage>;

} // namespace korvun::game
