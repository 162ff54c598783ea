/*
 * Converts between UTF-8 bytes and code points in both directions without reporting failure: input
 * that breaks the encoding comes out as U+FFFD. The two functions share that replacement value and
 * keep no state between calls.
 */
#include "eng/text/Utf8.h"

namespace eng {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // No code point takes less than one byte, so the byte count is an upper bound and the string
    // never has to grow.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        // Stops at the first byte that is no continuation, which is then decoded afresh as a lead:
        // E2 82 41 gives U+FFFD and then 'A'.
        size_t taken = 1;
        while (
            taken < length && i + taken < text.size() && IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        // The minimum rejects overlong forms: C0 80 has both its bytes but decodes to 0, below
        // 0x80, so it yields U+FFFD and not a NUL.
        const bool valid = taken == length && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        out.push_back(valid ? code : REPLACEMENT_CHARACTER);
        i += taken;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    // Only a lower bound: each code point past ASCII takes two to four bytes.
    out.reserve(text.size());
    for (char32_t code : text) {
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = REPLACEMENT_CHARACTER;
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace eng
