/*
 * Prepares outgoing requests and judges what comes back. CheckBody has to run before the body is
 * parsed, since it turns away empty and oversized ones; Settle runs last and turns the problem
 * found into an error text and kind.
 */
#include "foundation/server/KorvunServer.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Language.h"

#include <charconv>

namespace com::korvunworks::foundation {

using korvun::engine::Locale;

void KorvunServer::Response::Reflect(eng::Fields& f)
{
    f.Add("error", error);
    f.Add("type", type);
    f.Add("transient", transient);
    f.Add("ok", ok);
    f.Add("createdIds", createdIds);
}

void KorvunServer::AddRequestHeaders(eng::WebRequest& request)
{
    request.SetRequestHeader("Accept-Language", Locale::CurrentLanguage().apple);
    request.SetRequestHeader("User-Agent", "quellforge android");
    request.timeout = RequestTimeoutSeconds();
}

float KorvunServer::RequestTimeoutSeconds()
{
    const std::string text
        = korvun::engine::Configuration::Shared().GetString("ScenarioServer.timeoutSeconds").value_or("120");
    float seconds = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a positive number: "90" is used, while "90s", "0" and "-5" fall back
    // to 120. The negated test also catches NaN.
    if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0.0f)) return 120.0f;
    return seconds;
}

std::string KorvunServer::LoggableBody(const eng::WebRequest& request)
{
    constexpr std::size_t kShown = 2000;
    std::string_view body = AsText(request.data());
    std::string shown(body.substr(0, kShown));
    // A body of 2500 bytes shows its first 2000, then "... (2500 bytes)".
    if (body.size() > kShown) shown.append("... (").append(std::to_string(body.size())).append(" bytes)");
    return shown;
}

KorvunServer::ReadProblem KorvunServer::CheckBody(bool answered, std::span<const uint8_t> body)
{
    // An empty body counts as no answer even when the server did reply.
    if (!answered || body.empty()) return ReadProblem::NoAnswer;
    if (body.size() > kLargestReplyBytes) return ReadProblem::TooLarge;
    return ReadProblem::None;
}

void KorvunServer::Settle(Response& reply, ReadProblem problem, int64_t status)
{
    switch (problem) {
    case ReadProblem::NoAnswer:
        reply = Response {};
        reply.error = Locale::Text("Failed to make server request. Error code received: {0}", status);
        reply.type = "network";
        return;
    case ReadProblem::TooLarge:
        reply.error = Locale::Text("Exception occurred while handling server response: {0}",
            "the reply is larger than the " + std::to_string(kLargestReplyBytes >> 20) + " MiB a reply may have");
        reply.type = "exception";
        return;
    case ReadProblem::Unreadable:
        // The reader's reason is put into the new text before the assignment replaces it.
        reply.error = Locale::Text("Exception occurred while handling server response: {0}", reply.error);
        reply.type = "exception";
        return;
    case ReadProblem::None:
        break;
    }
    // An ok reply passes unchanged, even with an error text; one that is not ok and gives no
    // reason gets a general one here.
    if (!reply.ok && !reply.hasError()) {
        reply.error = Locale::Text("Failed to make request, server response not ok but no error was given.");
        reply.type = "unknown";
    }
}

} // namespace com::korvunworks::foundation
