#pragma once

#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <httplib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::services {

/// Reading what a client sent and answering it. Everything a client sends is outside input: ids are decimal
/// digits of a bounded length and nothing else, texts are bounded UTF-8 without control characters, and a
/// refusal is a JSON reply naming the cause ({"ok": false, "error": ..., "type": ..., "transient": ...}), the
/// reply record every client of the services reads an error from.
namespace requests {

/// Answers with the record as JSON.
template <eng::ReflectedRecord R> void Reply(httplib::Response& response, const R& record, int status = 200)
{
    response.status = status;
    response.set_content(eng::ToJsonText(record), "application/json");
}

/// A refusal. `type` is a short kind ("request", "auth", "notfound", "toolarge", "ratelimit", "forbidden",
/// "conflict", "unsupported", "service"); transient refusals are worth trying again later.
void Refuse(
    httplib::Response& response, int status, std::string_view type, std::string_view error, bool transient = false);

/// A whole number of at most 18 digits, nothing else; none otherwise.
std::optional<int64_t> ReadId(std::string_view text);
/// An unsigned 64-bit number in decimal, nothing else.
std::optional<uint64_t> ReadStoreId(std::string_view text);
/// Whether the text is valid UTF-8 of at most `largest` bytes without control characters (line breaks and tabs
/// allowed where `lines` is set).
bool IsCleanText(std::string_view text, size_t largest, bool lines = false);
/// The named parameter of the address, checked as an id; when missing or bad the refusal is sent and none
/// answered.
std::optional<int64_t> IdParameter(const httplib::Request& request, httplib::Response& response, const char* name);

/// The fields of a form-encoded text ("a=1&b=2"); a later field of a name wins. A body that some HTTP layers
/// escape whole ("a%3D1%26b%3D2") is read too.
std::map<std::string, std::string> ReadForm(const std::string& body);

/// "&" "<" ">" and quotes as entities, for the service's few HTML pages.
std::string HtmlEscaped(std::string_view text);

/// A session token's form: 64 lower-case hexadecimal digits.
bool IsSessionToken(std::string_view token);
/// The session token of a request: the "Authorization: Session ..." header, else the form field "sid"
/// (downloads); empty when none or malformed.
std::string SessionToken(const httplib::Request& request, const std::map<std::string, std::string>& form = {});

} // namespace requests
} // namespace korvun::services
