/*
 * Turns named hits into lines of "&key=value" fields and posts them in batches. The Kibana calls
 * format their values and hand them to QueueHit, which stores the hit under the queue's lock. A
 * hit that finds the queue empty starts a coroutine, which waits a second, takes everything queued
 * by then and sends it as one request. Hits leave the queue before the request is made, so a
 * failed one is logged and not repeated.
 */
#include "game/app/shell/Analytics.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/coro/Coro.h"
#include "eng/net/WebRequest.h"
#include "foundation/core/Format.h"
#include "foundation/core/Utils.h"
#include "platform/NativeTools.h"

#include <memory>
#include <optional>

namespace korvun::game {

Analytics::HitQueue& Analytics::Queue()
{
    static HitQueue s_queue;
    return s_queue;
}

std::optional<std::string>& Analytics::EndpointOverride()
{
    static std::optional<std::string> s_endpoint;
    return s_endpoint;
}

namespace {

// Text that cannot be escaped becomes an empty value, so the rest of the hit still goes out.
std::string Escaped(std::string_view text)
{
    return korvun::Utils::EscapeUrlParameters(std::string(text)).value_or("");
}

// Numbering starts at 1: key "d" with the values 7 and 9 gives "&d1=7&d2=9", and an empty span
// gives no text.
template <class T, class Write> std::string Numbered(std::span<const T> values, std::string_view key, Write write)
{
    std::string fields;
    for (size_t i = 0; i < values.size(); ++i)
        fields += "&" + std::string(key) + std::to_string(i + 1) + "=" + write(values[i]);
    return fields;
}

std::string Texts(std::span<const std::string> texts, std::string_view key)
{
    return Numbered(texts, key, [](const std::string& text) { return Escaped(text); });
}

std::string Numbers(std::span<const int32_t> numbers, std::string_view key)
{
    return Numbered(numbers, key, [](int32_t number) { return std::to_string(number); });
}

/// The queue lives for the run, so the coroutine may hold on to it.
eng::Coro SendQueuedHits(std::mutex& mutex, std::deque<std::pair<std::string, std::string>>& queued)
{
    co_yield eng::RealSeconds { 1.0f };
    // Read after the wait and used for the whole batch; the id is 0 if the settings are not loaded
    // at that moment.
    const int64_t userId = App::areSharedSettingsLoaded() ? App::sharedSettings().cloud.uniqueid : 0;
    std::vector<std::string> lines;
    std::vector<std::string> idents;
    {
        // Copying and clearing share one lock, so a hit queued meanwhile cannot be cleared unsent.
        // The lock ends before the next co_yield, so queuing threads never wait for the network.
        std::lock_guard lock(mutex);
        for (const auto& [ident, payload] : queued) {
            lines.push_back(Analytics::BuildLine(ident, userId, payload));
            idents.push_back(Escaped(ident));
        }
        queued.clear();
    }
    const std::string endpoint = Analytics::Endpoint();
    // This check comes after the queue was emptied. Returning with hits still queued would keep
    // the size from being 1 again, and no later hit would start a send.
    if (endpoint.empty() || lines.empty()) co_return;
    std::string body;
    for (const std::string& line : lines)
        body += (body.empty() ? "" : "\n") + line;
    auto request = std::make_shared<eng::WebRequest>("POST", endpoint + "/2/quellmark");
    request->uploadData.assign(body.begin(), body.end());
    request->SetRequestHeader("Content-Type", "text/plain");
    request->timeout = 30.0f;
    co_yield request->Send();
    if (request->result() != eng::WebRequestResult::Success) {
        std::string joined;
        for (const std::string& ident : idents)
            joined += (joined.empty() ? "" : "', '") + ident;
        // Indexed by the numeric result, so the order must match eng::WebRequestResult.
        static constexpr const char* kinds[]
            = { "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError" };
        eng::Console::PrintError(
            korvun::engine::Format("Analytics request returned error: {0}, with result '{1}' for identifiers: '{2}'",
                request->error(), kinds[static_cast<int>(request->result())], joined));
    }
}

} // namespace

void Analytics::Kibana(std::string_view ident)
{
    QueueHit("hit", "&d1=" + std::string(ident));
}

void Analytics::Kibana(std::string_view ident, std::span<const std::string> texts)
{
    QueueHit(ident, Texts(texts, "d"));
}

void Analytics::Kibana(std::string_view ident, std::span<const int32_t> numbers)
{
    QueueHit(ident, Numbers(numbers, "d"));
}

void Analytics::Kibana(std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers)
{
    // Separate keys keep the two lists apart: the text "a" and the number 5 give "&d1=a&f1=5".
    QueueHit(ident, Texts(texts, "d") + Numbers(numbers, "f"));
}

void Analytics::KibanaString(std::string_view ident, std::span<const std::string> texts)
{
    QueueHit(ident, Texts(texts, "fs"));
}

std::string Analytics::SessionFields()
{
    return "&ed=" + std::to_string(Session::elapsed()) + "&sid=" + std::to_string(Session::sid())
        + "&v=" + platform::NativeTools::GetBuild() + "&vs=" + platform::NativeTools::GetVersion()
        + "&d=" + Escaped(VeskoUtils::GetDeviceModel()) + "&p=" + korvun::Utils::GetPlatform()
        + "&pp=" + Escaped(VeskoUtils::GetOsVersion());
}

std::string Analytics::BuildLine(std::string_view ident, int64_t userId, std::string_view fullPayload)
{
    // The payload is appended as it is, so it must already be escaped and begin with "&".
    const std::string line = "e=" + Escaped(ident) + "&uid=" + std::to_string(userId) + std::string(fullPayload);
    return line + "&cs=" + std::to_string(korvun::Utils::QuickChecksum(line));
}

void Analytics::QueueHit(std::string_view ident, std::string_view payload)
{
    if (!App::areSharedSettingsLoaded()) {
        eng::Console::PrintInfo(korvun::engine::Format(
            "Not sending analytics hit with ident '{0}'. Settings are not loaded.", std::string(ident)));
        return;
    }
    bool first = false;
    {
        std::lock_guard lock(Queue().mutex);
        // Session fields are taken here, so the elapsed time is that of the hit and not of the
        // later send.
        Queue().hits.emplace_back(std::string(ident), SessionFields() + std::string(payload));
        // Read under the lock, so of several threads adding to an empty queue just one sees size
        // 1. StartSending runs after the unlock because it may lock the same mutex, which is not
        // recursive.
        first = Queue().hits.size() == 1;
    }
    if (first) StartSending();
}

void Analytics::StartSending()
{
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        engine->Coros().Start(SendQueuedHits(Queue().mutex, Queue().hits));
        return;
    }
    // No frames run, so no send could ever happen: the hits go, as they would offline.
    std::lock_guard lock(Queue().mutex);
    Queue().hits.clear();
}

std::string Analytics::Endpoint()
{
    return VeskoUtils::ConfiguredAddress("Analytics.endpoint", EndpointOverride());
}

} // namespace korvun::game
