#pragma once

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"
#include "eng/net/WebRequest.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {

/// What every request to the scenario-sharing server and its account service has in common: the two headers,
/// the JSON post, the reply record and the way a failed reply reaches its caller. Everything the server sends
/// is outside input: a reply is read only when it is small enough, and an unreadable one becomes an error
/// reply, never a throw.
class KorvunServer {
public:
    /// The server's reply; the replies of single operations extend it.
    struct Response {
        std::string error; ///< Empty or absent: no error.
        std::string type; ///< The kind of error: the server's own, or "network", "unknown", "exception".
        bool transient = false; ///< Sent by the server, not read.
        bool ok = false;
        std::vector<int64_t> createdIds; ///< Ids of the records the request created.

        bool hasError() const { return !error.empty(); }
        void Reflect(eng::Fields& f);
    };

    /// Replies past this size are refused unread: the largest listing the client asks for is far smaller.
    static constexpr std::size_t kLargestReplyBytes = 4u << 20;

    /// Sets "Accept-Language" to the current language's code and "User-Agent" to the client's name.
    static void AddRequestHeaders(eng::WebRequest& request);
    /// A POST of the record as compact UTF-8 JSON, sent as "application/json", with the common headers.
    template <eng::ReflectedRecord T>
    static std::shared_ptr<eng::WebRequest> CreatePostRequest(const std::string& url, const T& data)
    {
        auto request = eng::WebRequest::PostJson(url, eng::ToJsonText(data));
        request->SetRequestHeader("Content-Type", "application/json");
        AddRequestHeaders(*request);
        return request;
    }
    /// Seconds a request may take before it fails as a network failure ("ScenarioServer.timeoutSeconds", 120
    /// by default): a server that stalls or trickles its answer must not hold the screen waiting for ever.
    static float RequestTimeoutSeconds();

    /// Turns a finished request into its reply record, hands it to onResult and returns it. With
    /// keepBodySecret the body is never logged (account replies carry the session id).
    template <class T>
    requires std::derived_from<T, Response> && std::default_initializable<T>
    static T HandleResponse(
        const eng::WebRequest& request, const std::function<void(const T&)>& onResult, bool keepBodySecret = false)
    {
        const bool answered = request.result() == eng::WebRequestResult::Success
            || request.result() == eng::WebRequestResult::ProtocolError;
        if (answered && !keepBodySecret) korvun::engine::Log::Debug("Server response: {0}", LoggableBody(request));
        T reply = ReplyFromBody<T>(answered, request.responseCode(), request.data());
        if (reply.ok) {
            if (onResult) onResult(reply);
            return reply;
        }
        PropagateError(reply, onResult);
        return reply;
    }

    /// The reply record a body stands for. answered is false when no answer came at all (no connection);
    /// status is the HTTP status, 0 when none. Never throws: whatever the body holds, the result is a reply,
    /// with `ok` false and the reason when it is not the record.
    template <class T>
    requires std::derived_from<T, Response> && std::default_initializable<T>
    static T ReplyFromBody(bool answered, int64_t status, std::span<const uint8_t> body)
    {
        T reply;
        ReadProblem problem = CheckBody(answered, body);
        if (problem == ReadProblem::None) {
            T parsed;
            eng::IoResult read = eng::FromJsonText(parsed, AsText(body));
            if (read.HasError())
                problem = ReadProblem::Unreadable, reply.error = read.ErrorText();
            else
                reply = std::move(parsed);
        }
        Settle(reply, problem, status);
        return reply;
    }

    /// A failed reply: to the callback when there is one, else logged as a warning with its kind and text.
    template <class T>
    requires std::derived_from<T, Response>
    static void PropagateError(const T& response, const std::function<void(const T&)>& onResult)
    {
        if (onResult) {
            onResult(response);
            return;
        }
        korvun::engine::Log::Warning("Error of type \"{0}\" occurred: {1}", response.type, response.error);
    }

    /// The body as text for a debug line, cut short when long.
    static std::string LoggableBody(const eng::WebRequest& request);
    static std::string_view AsText(std::span<const uint8_t> body)
    {
        return std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    }

private:
    enum class ReadProblem { None, NoAnswer, TooLarge, Unreadable };
    static ReadProblem CheckBody(bool answered, std::span<const uint8_t> body);
    /// Gives a reply that could not be read, or was not ok, its error text and kind. For an unreadable body
    /// `reply.error` holds the reader's reason on entry.
    static void Settle(Response& reply, ReadProblem problem, int64_t status);
};

} // namespace com::korvunworks::foundation
