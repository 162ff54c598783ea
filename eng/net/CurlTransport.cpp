/*
 * Runs HTTP requests side by side on libcurl's multi interface, driven by the caller's polling.
 * Start builds a transfer for each request and hands its handle to curl; Collect lets curl work,
 * then moves finished answers out and drops their transfers through Stop. In between, curl's
 * callbacks fill the response inside the transfer, which must therefore stay at one address. The
 * shared state has no lock, so calls on one transport must not overlap.
 */
#include "eng/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

void StartCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// One request on its way: the easy handle and everything curl reads from or writes into.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* header_lines = nullptr;
    // curl keeps a pointer to the body instead of a copy, so these bytes must live as long as the
    // handle.
    std::vector<uint8_t> upload;
    HttpResponse response;
    bool too_large = false;
    char error_text[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // curl holds the address of this object and of its buffers, and the destructor frees the
    // handles, so a copy must not exist.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
        if (header_lines) curl_slist_free_all(header_lines);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > CurlTransport::kLargestReply) {
        // Remembered for FailureText, because curl's own code would only say that writing failed.
        transfer.too_large = true;
        return 0; // curl stops the transfer with a write error
    }
    transfer.response.body.insert(transfer.response.body.end(), data, data + bytes);
    return bytes;
}

// curl calls this once for each header line, with no terminating zero. It must return the full
// count even for lines it skips, since any other number aborts the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear(); // a redirect's own headers are not the answer's
        return bytes;
    }
    std::size_t colon = line.find(':');
    // This also skips the blank line that ends the headers. Further down, "ETag: abc" gives the
    // name "ETag" and the value "abc"; a repeated name becomes another entry.
    if (colon == std::string_view::npos || colon == 0) return bytes;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    transfer.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return bytes;
}

std::string FailureText(CURLcode code, const Transfer& transfer)
{
    if (code == CURLE_OPERATION_TIMEDOUT) return "Request timeout";
    if (transfer.too_large) return "Reply larger than " + std::to_string(CurlTransport::kLargestReply >> 20) + " MB";
    std::string detail = transfer.error_text[0] != '\0' ? transfer.error_text : curl_easy_strerror(code);
    if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST)
        return "Cannot connect to destination host (" + detail + ")";
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE || code == CURLE_SSL_CONNECT_ERROR)
        return "Unable to complete SSL connection (" + detail + ")";
    return detail;
}

} // namespace

struct CurlTransport::State {
    CURLM* multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<uint64_t, HttpResponse>> refused; ///< Requests curl would not take, answered next poll.
};

CurlTransport::CurlTransport()
    : m_state(std::make_unique<State>())
{
    StartCurlOnce();
    m_state->multi = curl_multi_init();
    if (!m_state->multi) throw std::runtime_error("eng::CurlTransport: libcurl could not start");
}

CurlTransport::~CurlTransport()
{
    // Each easy handle must leave the multi handle before it is freed, and the multi handle goes
    // last.
    for (auto& [id, transfer] : m_state->transfers)
        curl_multi_remove_handle(m_state->multi, transfer->easy);
    m_state->transfers.clear();
    curl_multi_cleanup(m_state->multi);
}

// Failures are not returned from here: they wait in the refused list, and the next Collect gives
// them out like other answers. The id must differ from those still running, as the map keeps one
// transfer for each.
void CurlTransport::Start(uint64_t id, const HttpRequest& request)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->easy = curl_easy_init();
    auto refuse = [&](std::string why) {
        HttpResponse none;
        none.failure = std::move(why);
        m_state->refused.emplace_back(id, std::move(none));
    };
    if (!transfer->easy) return refuse("libcurl could not make a request");
    CURL* easy = transfer->easy;
    transfer->upload = request.body;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Lets Collect get from curl's handle back to this transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_text);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.timeout_seconds > 0.0) {
        // The cap of one day keeps the value within a 32-bit long. Rounding up matters for tiny
        // limits: 0.0004 s is 0.4 ms and becomes 1, where 0 would mean no limit to curl.
        double milliseconds = std::min(request.timeout_seconds * 1000.0, 86400000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(milliseconds)));
    }
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // For other methods only the verb changes. A PUT with a body is sent the way a POST is,
        // under its own name; a DELETE without one goes like a GET.
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST" || !transfer->upload.empty()) {
            // The size is given because a body may contain zero bytes, where curl would otherwise
            // take it to end.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->upload.data());
        }
    }
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        transfer->header_lines = curl_slist_append(transfer->header_lines, line.c_str());
    }
    // Small bodies go at once instead of waiting for the server's go-ahead.
    transfer->header_lines = curl_slist_append(transfer->header_lines, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->header_lines);
    if (CURLMcode added = curl_multi_add_handle(m_state->multi, easy); added != CURLM_OK)
        return refuse(std::string("libcurl refused the request: ") + curl_multi_strerror(added));
    m_state->transfers.emplace(id, std::move(transfer));
}

void CurlTransport::Stop(uint64_t id)
{
    auto found = m_state->transfers.find(id);
    if (found == m_state->transfers.end()) return;
    curl_multi_remove_handle(m_state->multi, found->second->easy);
    m_state->transfers.erase(found);
}

void CurlTransport::Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished)
{
    for (auto& refused : m_state->refused)
        finished.push_back(std::move(refused));
    m_state->refused.clear();
    if (m_state->transfers.empty()) return;
    int running = 0;
    // Takes the transfers as far as they can go without waiting, so requests advance only when
    // Collect is called.
    curl_multi_perform(m_state->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_state->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        HttpResponse response = std::move(transfer->response);
        // An answer with an error status such as 404 still counts as CURLE_OK; failure is for
        // transfers that did not complete.
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
        } else {
            response.failure = FailureText(message->data.result, *transfer);
        }
        // The id is copied, and the response was moved out above, because Stop destroys the
        // transfer. The message must not be used after that either.
        uint64_t id = transfer->id;
        Stop(id);
        finished.emplace_back(id, std::move(response));
    }
}

} // namespace eng
