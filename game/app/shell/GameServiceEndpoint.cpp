/*
 * Decides where the game's online requests go, how long they may wait and what happens without a
 * service. Address and timeout are read anew on each call, with the overrides before the
 * configuration, so a change applies to the next request.
 */
#include "game/app/shell/GameServiceEndpoint.h"

#include "game/app/shell/VeskoUtils.h"

#include "foundation/core/Configuration.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/net/WebRequest.h"

#include <charconv>

namespace korvun::game {

std::optional<std::string>& GameServiceEndpoint::BaseUrlOverride()
{
    static std::optional<std::string> s_override;
    return s_override;
}

float& GameServiceEndpoint::TimeoutOverride()
{
    static float s_override = 0;
    return s_override;
}

std::string GameServiceEndpoint::BaseUrl()
{
    return VeskoUtils::ConfiguredAddress("GameService.baseUrl", BaseUrlOverride());
}

float GameServiceEndpoint::TimeoutSeconds()
{
    // An override of 0 or less counts as not set.
    if (TimeoutOverride() > 0) return TimeoutOverride();
    const std::string text
        = korvun::engine::Configuration::Shared().GetString("GameService.timeoutSeconds").value_or("10");
    float seconds = 0;
    // The whole text must be a number: "2.5" gives 2.5, while "10s" stops at the "s" and "-3" is
    // not above 0, so both give 10.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // An unusable value must not turn into "wait for ever".
    return error == std::errc() && end == text.data() + text.size() && seconds > 0 ? seconds : 10.0f;
}

std::string GameServiceEndpoint::Url(std::string_view path)
{
    return BaseUrl() + std::string(path);
}

std::shared_ptr<eng::WebRequest> GameServiceEndpoint::WithTimeout(std::shared_ptr<eng::WebRequest> request)
{
    request->timeout = TimeoutSeconds();
    return request;
}

std::shared_ptr<eng::WebRequest> GameServiceEndpoint::SendOrFail(const std::shared_ptr<eng::WebRequest>& request)
{
    // The aborted request is still returned, so callers handle one kind of object either way.
    if (BaseUrl().empty() || !eng::Engine::TryCurrent()) {
        request->Abort();
        return request;
    }
    return request->Send();
}

bool GameServiceEndpoint::Unreached(const eng::WebRequest& request)
{
    return request.result() == eng::WebRequestResult::ConnectionError;
}

std::string GameServiceEndpoint::OfflineText()
{
    return korvun::engine::Locale::Text(kOfflineText);
}

} // namespace korvun::game
