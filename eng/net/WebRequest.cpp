/*
 * Builds HTTP requests and turns each answer into a final result. A factory fills in method,
 * headers and body, then Send or SendOn passes the request to a transport, which later calls
 * Complete to sort the answer into success or a kind of failure. Complete, Abort and a Send
 * without a transport all end in Finish, which moves the result away from InProgress and calls the
 * handler. A request must be owned by a shared_ptr before it is sent, because sending calls
 * shared_from_this.
 */
#include "eng/net/WebRequest.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/net/Transport.h"
#include "eng/render/Texture.h"

#include <cmath>

namespace eng {

WebRequest::WebRequest(std::string method_name, std::string address)
    : method(std::move(method_name))
    , url(std::move(address))
{
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostJson(std::string url, std::string_view json)
{
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    request->uploadData.assign(json.begin(), json.end());
    request->SetRequestHeader("Content-Type", "application/json");
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(
    std::string url, const std::vector<std::pair<std::string, std::string>>& fields)
{
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    std::string body = FormUrlEncode(fields);
    request->uploadData.assign(body.begin(), body.end());
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostMultipart(std::string url, const std::vector<MultipartSection>& sections)
{
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    MultipartBody body = EncodeMultipart(sections);
    request->uploadData = std::move(body.bytes);
    // The receiver splits the body by this boundary, so it must be the one EncodeMultipart chose.
    // Moving the bytes out above leaves it intact.
    request->SetRequestHeader("Content-Type", "multipart/form-data; boundary=" + body.boundary);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url)
{
    return std::make_shared<WebRequest>("DELETE", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url)
{
    auto request = Get(std::move(url));
    request->m_delivery = Delivery::Texture;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::DownloadToFile(std::string url, std::filesystem::path file)
{
    auto request = Get(std::move(url));
    request->m_delivery = Delivery::File;
    request->m_file = std::move(file);
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value)
{
    // A line break would let a value smuggle in headers of its own.
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n') clean.push_back(c);
    for (auto& [key, existing] : m_request_headers)
        if (SameHttpHeaderName(key, name)) {
            // Only the value changes: setting "content-type" after "Content-Type" keeps the first
            // spelling and its place in the list.
            existing = std::move(clean);
            return;
        }
    m_request_headers.emplace_back(std::string(name), std::move(clean));
}

std::shared_ptr<WebRequest> WebRequest::Send()
{
    if (m_sent) return shared_from_this();
    if (Transport* transport = CurrentTransport()) return SendOn(*transport);
    // Set before Finish, so that a handler calling Send again gets the same request back instead
    // of a second round.
    m_sent = true;
    Finish(WebRequestResult::ConnectionError, "No web transport is running");
    return shared_from_this();
}

std::shared_ptr<WebRequest> WebRequest::SendOn(Transport& transport)
{
    std::shared_ptr<WebRequest> self = shared_from_this();
    if (m_sent) return self;
    m_sent = true;
    transport.Begin(self);
    return self;
}

void WebRequest::Abort()
{
    if (IsDone()) return;
    // A request that was never sent has no transport, and is simply finished as aborted.
    if (m_transport) m_transport->Cancel(*this);
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const
{
    if (const std::string* value = FindHttpHeader(m_response.headers, name)) return *value;
    return std::nullopt;
}

HttpRequest WebRequest::ToHttp() const
{
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = m_request_headers;
    request.body = uploadData;
    // NaN, infinite, zero and negative timeouts all become 0, which means no limit; 1.5 stays 1.5.
    request.timeout_seconds = std::isfinite(timeout) && timeout > 0.0f ? static_cast<double>(timeout) : 0.0;
    return request;
}

void WebRequest::Complete(HttpResponse response)
{
    // An answer for a request that is already done is dropped, so the first result stands.
    if (IsDone()) return;
    m_response = std::move(response);
    if (!m_response.failure.empty()) {
        // responseCode() reads this field, and it has to be 0 whenever no usable answer came.
        m_response.status = 0;
        Finish(WebRequestResult::ConnectionError, m_response.failure);
        return;
    }
    // The response is already stored, so text() still gives the body of an error answer. A code
    // missing from the phrase table, such as 418, reads "HTTP/1.1 418 Unknown". Anything below
    // 400, 304 included, goes on as a success.
    if (m_response.status >= 400) {
        Finish(WebRequestResult::ProtocolError,
            "HTTP/1.1 " + std::to_string(m_response.status) + " " + std::string(HttpReasonPhrase(m_response.status)));
        return;
    }
    if (m_delivery == Delivery::Texture) {
        IoValue<PngImage> image = DecodePng(m_response.body);
        // A failure here or in the file branch keeps the status and the bytes: responseCode() may
        // say 200 while result() is DataProcessingError.
        if (image.HasError()) {
            Finish(WebRequestResult::DataProcessingError,
                "Reply from " + url + " is not a PNG picture: " + image.ErrorText());
            return;
        }
        // Stored before Finish, so the completion handler can already use texture().
        m_texture = std::make_shared<Texture>(
            Texture::FromTopDownRgba(image.Value().width, image.Value().height, image.Value().rgba));
    } else if (m_delivery == Delivery::File) {
        IoResult written = WriteFileBytesAtomic(m_file, m_response.body);
        if (written.HasError()) {
            Finish(WebRequestResult::DataProcessingError,
                "Download from " + url + " not saved to " + m_file.string() + ": " + written.ErrorText());
            return;
        }
    }
    Finish(WebRequestResult::Success, {});
}

void WebRequest::Finish(WebRequestResult result, std::string error)
{
    // Result and error are set before the handler runs, as it may read them. IsDone is true by
    // then, so an Abort from inside the handler does nothing.
    m_result = result;
    m_error = std::move(error);
    if (completed) {
        std::shared_ptr<WebRequest> keep = shared_from_this(); // a handler may drop the last owner
        completed(*this);
    }
}

std::string WebRequest::DescribeFailure() const
{
    if (m_result == WebRequestResult::InProgress) return "Request to " + url + " has not been answered yet";
    // On success m_error is empty and this would still say "failed", so ReadJson asks for the text
    // only after checking the result.
    return "Request to " + url + " failed: " + m_error;
}

} // namespace eng
