#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// Header lines in the order they were given or received; names compare without case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Whether two header names are the same name (ASCII case ignored).
bool SameHttpHeaderName(std::string_view a, std::string_view b);
/// The value of the first header of that name (any case), or nullptr.
const std::string* FindHttpHeader(const HttpHeaders& headers, std::string_view name);

/// What a transport sends.
struct HttpRequest {
    std::string method;
    std::string url;
    HttpHeaders headers;
    std::vector<uint8_t> body;
    double timeout_seconds = 0.0; ///< 0: no limit of our own.
};

/// What a transport brings back. A transport failure (no answer at all) has `failure` set and no status.
struct HttpResponse {
    int64_t status = 0;
    HttpHeaders headers;
    std::vector<uint8_t> body;
    std::string failure; ///< Empty when an answer came; otherwise why none came ("Request timeout"...).
};

/// The standard reason phrase of a status code ("Not Found"), or "Unknown" for codes without one.
std::string_view HttpReasonPhrase(int64_t status);

/// application/x-www-form-urlencoded: fields as name=value pairs, percent-encoded, joined by '&'.
std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields);

/// One part of a multipart/form-data body: a form field, or a file when it has a file name.
struct MultipartSection {
    std::string name;
    std::vector<uint8_t> data;
    std::string fileName; ///< Empty for a plain field.
    std::string contentType; ///< Empty: text/plain for fields, application/octet-stream for files.
};

/// A multipart/form-data body and the boundary it uses; the boundary is checked not to occur in any part.
struct MultipartBody {
    std::string boundary;
    std::vector<uint8_t> bytes;
};
MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections);

} // namespace eng
