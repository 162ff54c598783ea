#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

/// Why the text nests deeper than the readers may go, found in one pass that skips strings; none when it
/// does not. Malformed text is left to the parser, which names its fault.
std::optional<std::string> TooDeep(std::string_view text)
{
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep (at byte "
                    + std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

template <class Document> std::optional<Document> Parse(std::string_view text, std::string& refusal)
{
    if (std::optional<std::string> deep = TooDeep(text)) {
        refusal = std::move(*deep);
        return std::nullopt;
    }
    try {
        return Document::parse(text);
    } catch (const typename Document::exception& error) {
        refusal = std::string("Malformed JSON: ") + error.what();
        return std::nullopt;
    }
}

template <class Document> Document ParseOrDiscarded(std::string_view text)
{
    std::string refusal;
    std::optional<Document> parsed = Parse<Document>(text, refusal);
    return parsed ? std::move(*parsed) : Document(Document::value_t::discarded);
}

} // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& refusal)
{
    return Parse<nlohmann::json>(text, refusal);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, std::string& refusal)
{
    return Parse<nlohmann::ordered_json>(text, refusal);
}

nlohmann::json ParseJsonOrDiscarded(std::string_view text)
{
    return ParseOrDiscarded<nlohmann::json>(text);
}

nlohmann::ordered_json ParseOrderedJsonOrDiscarded(std::string_view text)
{
    return ParseOrDiscarded<nlohmann::ordered_json>(text);
}

} // namespace eng
