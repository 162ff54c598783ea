/*
 * Turns the raw parts of an HTTP request into checked values and writes refusals as JSON. The
 * readers keep no state: input they do not accept comes back as an empty optional, false or an
 * empty string, and the caller decides what follows. Of them only IdParameter also writes the
 * refusal, through Refuse. SessionToken takes the map ReadForm makes and checks a token's form
 * alone, not whether such a session exists.
 */
#include "apps/vesko-services/ServiceRequests.h"

#include "foundation/server/KorvunServer.h"

#include <algorithm>
#include <charconv>

namespace korvun::services::requests {

void Refuse(httplib::Response& response, int status, std::string_view type, std::string_view error, bool transient)
{
    com::korvunworks::foundation::KorvunServer::Response refusal;
    refusal.ok = false;
    refusal.error = std::string(error);
    refusal.type = std::string(type);
    refusal.transient = transient;
    Reply(response, refusal, status);
}

std::optional<int64_t> ReadId(std::string_view text)
{
    // Eighteen digits end at 999999999999999999, below the int64_t maximum of about 9.22e18, so
    // the parse cannot overflow. Leading zeros count towards the length.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" reads as 12 and only the
    // end check refuses it. The test for '-' is needed for "-0", whose value 0 is not negative.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || text.front() == '-')
        return std::nullopt;
    return value;
}

std::optional<uint64_t> ReadStoreId(std::string_view text)
{
    // Twenty digits is the length of the largest uint64_t, 18446744073709551615; a larger number
    // of the same length, such as 99999999999999999999, is refused by from_chars as out of range.
    if (text.empty() || text.size() > 20 || text.front() == '+' || text.front() == '-') return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsCleanText(std::string_view text, size_t largest, bool lines)
{
    if (text.size() > largest) return false;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == 0x7f) return false;
            if (byte < 0x20 && !(lines && (byte == '\n' || byte == '\r' || byte == '\t'))) return false;
            ++i;
            continue;
        }
        // Multi-byte UTF-8: the lead byte's length, continuation bytes, no overlong or surrogate forms.
        size_t length = 0;
        uint32_t point = 0;
        if ((byte & 0xe0) == 0xc0)
            length = 2, point = byte & 0x1f;
        else if ((byte & 0xf0) == 0xe0)
            length = 3, point = byte & 0x0f;
        else if ((byte & 0xf8) == 0xf0)
            length = 4, point = byte & 0x07;
        else
            return false;
        // Must come before the continuation bytes are read: a character cut off at the end of the
        // text would otherwise be read past the view.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            point = (point << 6) | (next & 0x3f);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static constexpr uint32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

std::optional<int64_t> IdParameter(const httplib::Request& request, httplib::Response& response, const char* name)
{
    if (!request.has_param(name)) {
        Refuse(response, 400, "request", std::string("The request names no ") + name + ".");
        return std::nullopt;
    }
    const std::optional<int64_t> id = ReadId(request.get_param_value(name));
    if (!id)
        Refuse(response, 400, "request", std::string("The ") + name + " must be a whole number of up to 18 digits.");
    return id;
}

std::map<std::string, std::string> ReadForm(const std::string& body)
{
    std::string text = body;
    if (text.find('=') == std::string::npos && text.find("%3D") != std::string::npos) {
        httplib::Params whole;
        // The "x=" makes the whole escaped text one field's value, so this pass only unescapes it;
        // the parse below then splits it into fields.
        httplib::detail::parse_query_text("x=" + text, whole);
        text = whole.empty() ? std::string() : whole.begin()->second;
    }
    httplib::Params params;
    httplib::detail::parse_query_text(text, params);
    std::map<std::string, std::string> form;
    for (const auto& [name, value] : params)
        form[name] = value;
    return form;
}

std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string SessionToken(const httplib::Request& request, const std::map<std::string, std::string>& form)
{
    std::string token;
    const std::string header = request.get_header_value("Authorization");
    // A header with this prefix decides alone: if its token is malformed the answer is empty, and
    // "sid" is not tried.
    if (header.starts_with("Session "))
        token = header.substr(8);
    else if (auto sid = form.find("sid"); sid != form.end())
        token = sid->second;
    return IsSessionToken(token) ? token : std::string();
}

bool IsSessionToken(std::string_view token)
{
    return token.size() == 64 && std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

} // namespace korvun::services::requests
