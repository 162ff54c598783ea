#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class WebRequest;
}

namespace korvun::game {

/// The maker's game-service endpoint. Its base address is the setting "GameService.baseUrl"; the default is
/// none, and then every exchange fails at once through its failure path, so the game plays fully offline.
class GameServiceEndpoint {
public:
    /// The configured base address without a trailing "/"; empty when none is set.
    static std::string BaseUrl();
    /// Seconds an exchange may stay unanswered before it fails ("GameService.timeoutSeconds").
    static float TimeoutSeconds();
    /// The address of a path on the endpoint.
    static std::string Url(std::string_view path);
    /// The request, which fails once it has waited `TimeoutSeconds`.
    static std::shared_ptr<eng::WebRequest> WithTimeout(std::shared_ptr<eng::WebRequest> request);
    /// Sends on the running engine's transport; without an endpoint or an engine the request fails at once,
    /// so its caller takes the failure path instead of waiting.
    static std::shared_ptr<eng::WebRequest> SendOrFail(const std::shared_ptr<eng::WebRequest>& request);

    /// Whether a finished request met no service at all: none is configured, or none answered (refused,
    /// unreachable, timed out). A service that answered with an error is reached.
    static bool Unreached(const eng::WebRequest& request);
    /// What an online screen tells the player then: plainly that the game is offline (English; OfflineText
    /// localises it).
    static constexpr const char* kOfflineText = "You are currently offline.";
    static std::string OfflineText();

private:
    friend struct GameServiceEndpointTestAccess; // a test points the game at its own local service
    /// Replaces the configured address while set.
    static std::optional<std::string>& BaseUrlOverride();
    /// Replaces the configured timeout while above 0.
    static float& TimeoutOverride();
};

} // namespace korvun::game
