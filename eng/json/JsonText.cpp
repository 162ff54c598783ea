#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

namespace {

/// Why the text nests deeper than the readers may go, found in one pass that skips strings; none when it
/// does not. Malformed text is left to the parser, which names its fault. Asked only of text the parser
/// refused: a refusal for depth names the byte, and outranks the text's other faults wherever they stand.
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

/// The library's own document builder, keeping the first fault's words instead of throwing them: files from
/// outside are refused often, and a throw out of the parser's descent costs more than reading the text.
template <class Document> class KeepingFirstFault final : public nlohmann::detail::json_sax_dom_parser<Document> {
public:
    explicit KeepingFirstFault(Document& document)
        : nlohmann::detail::json_sax_dom_parser<Document>(document, false)
    {
    }

    template <class Fault> bool parse_error(std::size_t at, const std::string& token, const Fault& fault)
    {
        // After a fault the parser still looks for the end of the text, which may find a second one.
        if (!m_fault) m_fault = fault.what();
        return nlohmann::detail::json_sax_dom_parser<Document>::parse_error(at, token, fault);
    }

    // The depth is counted while the text is read, so a text that reads is gone through once.
    bool start_object(std::size_t members)
    {
        return Deeper() && nlohmann::detail::json_sax_dom_parser<Document>::start_object(members);
    }
    bool end_object()
    {
        --m_depth;
        return nlohmann::detail::json_sax_dom_parser<Document>::end_object();
    }
    bool start_array(std::size_t elements)
    {
        return Deeper() && nlohmann::detail::json_sax_dom_parser<Document>::start_array(elements);
    }
    bool end_array()
    {
        --m_depth;
        return nlohmann::detail::json_sax_dom_parser<Document>::end_array();
    }

    const std::optional<std::string>& Fault() const { return m_fault; }
    bool WentTooDeep() const { return m_too_deep; }

private:
    bool Deeper()
    {
        if (++m_depth <= kMaxJsonDepth) return true;
        m_too_deep = true;
        return false;
    }

    std::optional<std::string> m_fault;
    int m_depth = 0;
    bool m_too_deep = false;
};

template <class Document> std::optional<Document> Parse(std::string_view text, std::string& refusal)
{
    // The library takes a zero byte for the end of the text and reads no further, so that "{}" followed by a
    // zero and anything at all would pass as the object; JSON has no place for the byte, in a string or outside.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        refusal = TooDeep(text).value_or(
            "Malformed JSON: a zero byte at byte " + std::to_string(zero) + ", which no JSON text holds");
        return std::nullopt;
    }
    Document document;
    KeepingFirstFault<Document> builder(document);
    // Strict, as Document::parse is: the text must end where its value ends.
    Document::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true);
    if (builder.WentTooDeep() || builder.Fault()) {
        const std::string depth = "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        refusal = TooDeep(text).value_or(builder.Fault() ? "Malformed JSON: " + *builder.Fault() : depth);
        return std::nullopt;
    }
    return document;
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
