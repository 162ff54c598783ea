#pragma once

#include "eng/core/Fields.h"
#include "eng/coro/Coro.h"
#include "eng/io/IoResult.h"
#include "eng/io/Json.h"
#include "eng/net/HttpMessage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;
class Transport;

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError, ///< No answer: refused, unreachable, timed out, aborted.
    ProtocolError, ///< An answer with an error status (400 and above).
    DataProcessingError, ///< An answer that could not be used (not a picture, file not written).
};

/// One HTTP exchange, awaited from a routine (`co_yield request->Send();`) or polled with isDone. The answer
/// arrives on the main thread when the transport is polled (once a frame), so waiting never blocks the frame.
///
///     auto request = eng::WebRequest::Get(url);
///     co_yield request->Send();
///     if (request->result() != eng::WebRequestResult::Success) Log(request->error());
class WebRequest final : public AsyncOp, public std::enable_shared_from_this<WebRequest> {
public:
    /// What the body of a successful answer becomes besides bytes.
    enum class Delivery { Bytes, Texture, File };

    WebRequest(std::string method, std::string url);

    static std::shared_ptr<WebRequest> Get(std::string url);
    /// POST of a JSON text, sent as application/json.
    static std::shared_ptr<WebRequest> PostJson(std::string url, std::string_view json);
    /// POST of form fields, application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> PostForm(
        std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
    /// POST of fields and files as multipart/form-data.
    static std::shared_ptr<WebRequest> PostMultipart(std::string url, const std::vector<MultipartSection>& sections);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    /// A GET whose PNG answer is decoded into texture().
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    /// A GET whose answer is written to a file (atomically: a failed download leaves the old file).
    static std::shared_ptr<WebRequest> DownloadToFile(std::string url, std::filesystem::path file);

    std::string method;
    std::string url;
    /// Seconds before an unanswered request fails with "Request timeout"; 0 waits as long as the transport does.
    float timeout = 0.0f;
    std::vector<uint8_t> uploadData;
    /// Called on the main thread once the request is done, before routines waiting for it resume.
    std::function<void(WebRequest&)> completed;

    /// Replaces a header of that name (any case) or adds it.
    void SetRequestHeader(std::string_view name, std::string_view value);
    const HttpHeaders& RequestHeaders() const { return m_request_headers; }

    /// Starts it on the running engine's transport and answers itself, for `co_yield`. Sending twice does
    /// nothing the second time. Without a transport it is done at once with a connection error.
    std::shared_ptr<WebRequest> Send();
    std::shared_ptr<WebRequest> SendOn(Transport& transport);
    /// Stops waiting: done at once with a connection error "Request aborted".
    void Abort();

    bool IsDone() const override { return m_result != WebRequestResult::InProgress; }
    bool isDone() const { return IsDone(); }
    WebRequestResult result() const { return m_result; }
    /// The status of the answer, 0 when none came.
    int64_t responseCode() const { return m_response.status; }
    /// Why it failed, for people ("HTTP/1.1 404 Not Found", "Request timeout"); empty on success.
    const std::string& error() const { return m_error; }
    /// A header of the answer (any case), or nothing.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const HttpHeaders& GetResponseHeaders() const { return m_response.headers; }
    std::span<const uint8_t> data() const { return m_response.body; }
    std::string text() const { return std::string(m_response.body.begin(), m_response.body.end()); }
    /// The decoded picture of a texture request, null until it succeeded.
    std::shared_ptr<Texture> texture() const { return m_texture; }
    Delivery GetDelivery() const { return m_delivery; }

    /// Fills a record from a successful JSON answer; a failed request or a malformed body is an error naming
    /// the URL and the cause.
    template <ReflectedRecord R> IoResult ReadJson(R& record) const
    {
        if (m_result != WebRequestResult::Success) return IoResult::Failure(DescribeFailure());
        IoResult read = FromJsonText(record, std::string_view(text()));
        if (read.HasError())
            return IoResult::Failure("Reply from " + url + " is not the expected JSON: " + read.ErrorText());
        return read;
    }

private:
    friend class Transport;
    HttpRequest ToHttp() const;
    void Complete(HttpResponse response);
    void Finish(WebRequestResult result, std::string error);
    std::string DescribeFailure() const;

    HttpHeaders m_request_headers;
    Delivery m_delivery = Delivery::Bytes;
    std::filesystem::path m_file;
    Transport* m_transport = nullptr;
    uint64_t m_id = 0;
    bool m_sent = false;
    WebRequestResult m_result = WebRequestResult::InProgress;
    std::string m_error;
    HttpResponse m_response;
    std::shared_ptr<Texture> m_texture;
};

} // namespace eng
