/*
 * Holds the text rules of HTTP that requests and answers share: comparing header names, naming
 * status codes and encoding form bodies. The functions keep no state and do no input or output.
 * EncodeMultipart works in two passes, first settling on a boundary and then writing the sections
 * with it, so the boundary it returns has to be sent along with the bytes.
 */
#include "eng/net/HttpMessage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace eng {

namespace {
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter too: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void Append(std::vector<uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

/// Header values we write ourselves must not break the header line.
std::string Quoted(std::string_view text)
{
    // Characters are dropped, not escaped: a"b becomes ab. A content type passes through here as
    // well, so charset="utf-8" is written as charset=utf-8.
    std::string out;
    for (char c : text)
        if (c != '"' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}
} // namespace

bool SameHttpHeaderName(std::string_view a, std::string_view b)
{
    return SameNameIgnoringCase(a, b);
}

const std::string* FindHttpHeader(const HttpHeaders& headers, std::string_view name)
{
    // The pointer leads into the caller's list and is good only until that list is changed or
    // destroyed.
    for (const auto& [key, value] : headers)
        if (SameNameIgnoringCase(key, name)) return &value;
    return nullptr;
}

std::string_view HttpReasonPhrase(int64_t status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Unknown";
    }
}

std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    auto encode = [](std::string_view text, std::string& out) {
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            // In the default C locale only ASCII letters and digits pass std::isalnum. The text "a
            // b&c" becomes "a+b%26c", and a UTF-8 "é" becomes "%C3%A9", one escape for each byte.
            if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
                out.push_back(c);
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                // Room for the percent sign, two digits and the closing zero; the unsigned byte
                // keeps the number to two digits.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", byte);
                out += hex;
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value writes "=", so out is empty only before the
        // first field.
        if (!out.empty()) out.push_back('&');
        encode(name, out);
        out.push_back('=');
        encode(value, out);
    }
    return out;
}

MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections)
{
    // A boundary that occurs inside a part would cut it short: look for one that occurs nowhere.
    MultipartBody body;
    for (int attempt = 0;; ++attempt) {
        body.boundary = "vesko-form-boundary-" + std::to_string(attempt);
        // If some data contains the text ending in 0, the next round tries the one ending in 1.
        // Empty data never clashes.
        bool clashes = std::any_of(sections.begin(), sections.end(), [&](const MultipartSection& section) {
            return std::search(section.data.begin(), section.data.end(), body.boundary.begin(), body.boundary.end())
                != section.data.end();
        });
        if (!clashes) break;
    }
    for (const MultipartSection& section : sections) {
        Append(body.bytes, "--" + body.boundary + "\r\n");
        std::string disposition = "Content-Disposition: form-data; name=\"" + Quoted(section.name) + "\"";
        if (!section.fileName.empty()) disposition += "; filename=\"" + Quoted(section.fileName) + "\"";
        Append(body.bytes, disposition + "\r\n");
        std::string type = !section.contentType.empty() ? section.contentType
            : section.fileName.empty()                  ? "text/plain; charset=utf-8"
                                                        : "application/octet-stream";
        Append(body.bytes, "Content-Type: " + Quoted(type) + "\r\n\r\n");
        // The data goes in unescaped, which is why the boundary had to be searched for in it.
        body.bytes.insert(body.bytes.end(), section.data.begin(), section.data.end());
        // This line break belongs to the boundary that follows, not to the data, so receivers do
        // not count it as content.
        Append(body.bytes, "\r\n");
    }
    // The two extra dashes mark the end of the body. Without sections, this line is the whole
    // body.
    Append(body.bytes, "--" + body.boundary + "--\r\n");
    return body;
}

} // namespace eng
