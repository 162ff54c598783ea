/*
 * Builds the web request for each kind of server message, reads the reply into the message, and
 * runs the download as an engine coroutine. BeginDownload starts IDownload, which picks
 * GetWebRequest and ReadReply by message type, waits for the reply and any remaining delay, then
 * calls the success or the failure subscribers. Each message type has its own shared downloader,
 * with its own subscribers and its own running flag.
 */
#include "game/app/platform/WebMessages.h"

#include "game/app/shell/VeskoUtils.h"

#include "eng/core/Engine.h"
#include "eng/core/Time.h"
#include "eng/io/Json.h"
#include "eng/net/WebRequest.h"
#include "foundation/core/BuildInfo.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "platform/NativeTools.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <optional>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Log;

namespace {

// A value that can't be escaped becomes empty, so its parameter stays in the query without a
// value.
std::string Escaped(const std::string& value)
{
    return Utils::EscapeUrlParameters(value).value_or("");
}

} // namespace

std::shared_ptr<eng::WebRequest> GetWebRequest(const KorvunServerMessage&)
{
    const std::string query = "?build=" + Escaped(platform::NativeTools::GetBuild())
        + "&lang=" + Escaped(korvun::engine::Locale::CurrentLanguage().ident)
        + "&platform=" + Escaped(Utils::GetPlatform()) + "&os=" + Escaped(VeskoUtils::GetOsVersion());
    return GameServiceEndpoint::WithTimeout(
        eng::WebRequest::Get(GameServiceEndpoint::Url("/quellmark/dynamicnews/latest") + query));
}

std::shared_ptr<eng::WebRequest> GetWebRequest(const SeedMessage&)
{
    SeedMessage::RequestBody body;
    body.platform = Utils::GetPlatform();
    body.build = korvun::engine::BuildInfo::BuildNumber();
    body.branch = "public";
    body.version = platform::NativeTools::GetVersion();
    // No content type and no extra headers: the endpoint reads the body as it comes.
    auto posted = std::make_shared<eng::WebRequest>("POST", GameServiceEndpoint::Url("/quellmark/challenge/start"));
    // The JSON text is copied byte for byte into the upload buffer, without a terminating zero.
    const std::string json = eng::ToJsonText(body);
    posted->uploadData.assign(json.begin(), json.end());
    return GameServiceEndpoint::WithTimeout(posted);
}

std::shared_ptr<eng::WebRequest> GetWebRequest(const GamesInProgressMessage&)
{
    return GameServiceEndpoint::WithTimeout(
        eng::WebRequest::Get(GameServiceEndpoint::Url("/quellmark/mpstats/activegames")));
}

std::shared_ptr<eng::WebRequest> GetWebRequest(const RemoteSettingsMessage&)
{
    return GameServiceEndpoint::WithTimeout(eng::WebRequest::Get(GameServiceEndpoint::Url("/quellmark/remotesettings")
        + "?build=" + Escaped(platform::NativeTools::GetBuild())));
}

eng::IoResult ReadReply(const eng::WebRequest& request, KorvunServerMessage& message)
{
    // News are a few short texts: a reply far larger is not news, and is refused before it is parsed.
    if (const size_t size = request.text().size(); size > kMaxNewsReplyBytes)
        return eng::IoResult::Failure("the news reply has " + std::to_string(size) + " bytes, more than the "
            + std::to_string(kMaxNewsReplyBytes) + " news may have");
    return request.ReadJson(message);
}

eng::IoResult ReadReply(const eng::WebRequest& request, SeedMessage& message)
{
    return request.ReadJson(message);
}

// Line feeds are removed, then spaces, tabs and carriage returns are trimmed from both ends,
// because from_chars accepts no leading blanks. " 42\r\n" reads as 42.
eng::IoResult ReadReply(const eng::WebRequest& request, GamesInProgressMessage& message)
{
    std::string text = request.text();
    std::erase(text, '\n');
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    int32_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Comparing `end` with the end of the text refuses trailing characters such as "42 games",
    // which from_chars alone would read as 42. A number past 32 bits is refused through `error`.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return eng::IoResult::Failure("Reply from " + request.url + " is not a count of games: '" + text + "'");
    message.numGames = count;
    return eng::IoResult::Success();
}

eng::IoResult ReadReply(const eng::WebRequest& request, RemoteSettingsMessage& message)
{
    const nlohmann::json document = eng::ParseJsonOrDiscarded(request.text());
    if (document.is_discarded() || !document.is_object())
        return eng::IoResult::Failure("Reply from " + request.url + " is not a JSON object of settings");
    // Cleared only once the reply is known to be an object, so a refused reply leaves the message
    // as it was.
    message.values.clear();
    for (const auto& [key, value] : document.items()) {
        // Strings, booleans, nested values and fractions are skipped without failing the whole
        // reply; even 3.0 counts as a fraction here.
        if (!value.is_number_integer()) continue;
        // A number past 64 signed bits would wrap when read as one.
        if (value.is_number_unsigned()
            && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            continue;
        const int64_t number = value.get<int64_t>();
        // Catches what the unsigned check can't: 3000000000 was already skipped there, while
        // -3000000000 is skipped here.
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) continue;
        message.values[key] = static_cast<int32_t>(number);
    }
    return eng::IoResult::Success();
}

template <class T> Download<T>& Download<T>::sharedInstance()
{
    static std::unique_ptr<Download> s_instance;
    if (!s_instance) {
        s_instance = std::make_unique<Download>();
        // Only the active-games downloader gets a built-in failure logger; other kinds report
        // failures just to those who subscribe.
        if constexpr (std::is_same_v<T, GamesInProgressMessage>)
            s_instance->SubscribeFailCallback(
                [](const eng::WebRequest& request) { Log::Error("{0}", request.error()); });
        // Published so that Unsubscribe can reach the downloader without creating one.
        existingSlot() = s_instance.get();
    }
    return *s_instance;
}

template <class T> Download<T>* Download<T>::existingInstance()
{
    return existingSlot();
}

// Success and failure subscriptions draw from the same counter, so a number is never in both maps
// and Unsubscribe can erase it from each without knowing its kind.
template <class T> typename Download<T>::Subscription Download<T>::SubscribeSuccessCallback(Event callback)
{
    onComplete.emplace(nextSubscription, std::move(callback));
    return nextSubscription++;
}

template <class T> typename Download<T>::Subscription Download<T>::SubscribeFailCallback(OnFailCallback callback)
{
    onFail.emplace(nextSubscription, std::move(callback));
    return nextSubscription++;
}

template <class T> void Download<T>::Unsubscribe(Subscription subscription)
{
    if (Download* live = existingInstance()) {
        live->onComplete.erase(subscription);
        live->onFail.erase(subscription);
    }
}

template <class T> bool Download<T>::BeginDownload(eng::Engine* engine, float minimumDelaySeconds)
{
    // A download whose engine has gone, or whose routine was stopped, never finishes: it no longer counts.
    if (downloading && (engine == nullptr || engine != downloadEngine || !engine->Coros().IsRunning(downloadRoutine)))
        downloading = false;
    // A second caller joins the running download: its own minimum delay is ignored, and the one
    // reply goes to the subscribers.
    if (downloading) return true;
    auto message = std::make_shared<T>();
    if (!engine) {
        // No frames run, so nothing could wait for the reply: the failure path runs now.
        Fail(*GameServiceEndpoint::SendOrFail(GetWebRequest(*message)));
        return false;
    }
    const eng::Coro::Id routine = engine->Coros().Start(IDownload(std::move(message), minimumDelaySeconds), this);
    // IDownload sets and clears the flag itself. The engine and routine are recorded only if it is
    // still set after the start, for the stale check at the top of the next call.
    if (downloading) {
        downloadEngine = engine;
        downloadRoutine = routine;
    }
    return downloading;
}

template <class T> void Download<T>::Fail(const eng::WebRequest& request)
{
    // A copy: a subscriber may unsubscribe itself while it is called.
    const auto subscribers = onFail;
    for (const auto& [id, callback] : subscribers)
        callback(request);
}

template <class T> eng::Coro Download<T>::IDownload(std::shared_ptr<T> message, float minimumDelaySeconds)
{
    downloading = true;
    // Real time is used, so the delay doesn't depend on the game's time scale.
    const double start = eng::Time::realtimeSinceStartup();
    auto request = GetWebRequest(*message);
    Log::Debug("Downloading from {0}", request->url);
    co_yield GameServiceEndpoint::SendOrFail(request);
    // The delay counts from the start of the download, not from the reply: with a minimum of 2
    // seconds, a reply after 0.5 waits 1.5 more, and one after 3 waits no longer.
    const double remaining = minimumDelaySeconds - (eng::Time::realtimeSinceStartup() - start);
    if (remaining > 0) co_yield eng::RealSeconds { static_cast<float>(remaining) };
    // Cleared before any callback runs, so a subscriber can begin the next download from inside
    // its callback.
    downloading = false;
    if (request->result() == eng::WebRequestResult::Success) {
        const eng::IoResult read = ReadReply(*request, *message);
        if (!read.HasError()) {
            // Copied for the same reason as in Fail: erasing from the map while looping over it
            // would invalidate the iterator.
            const auto subscribers = onComplete;
            for (const auto& [id, callback] : subscribers)
                callback(*message);
            co_return;
        }
        // An unreadable reply goes on to Fail as well, so failure subscribers may receive a
        // request whose own result is Success.
        Log::Warning("Failed to parse JSON from {0}, exception {1}", request->url, read.ErrorText());
    }
    Fail(*request);
}

// The template bodies are in this source file, so each message kind must be instantiated here; the
// header's extern declarations rely on it. A new kind needs a line in both places, plus its
// GetWebRequest and ReadReply overloads.
template class Download<KorvunServerMessage>;
template class Download<SeedMessage>;
template class Download<GamesInProgressMessage>;
template class Download<RemoteSettingsMessage>;

} // namespace korvun::game
