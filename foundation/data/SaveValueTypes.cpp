#include "foundation/data/SaveValueTypes.h"

namespace korvun::engine {

namespace {

// Positions of the hex digit pairs of the text form; hyphens sit at 8, 13, 18 and 23.
constexpr std::array<size_t, 16> TextPositions = { 0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34 };

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Byte order of the saved form relative to the text form: the first three groups are reversed.
constexpr std::array<size_t, 16> SavedOrder = { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };

} // namespace

std::string Guid::ToString() const
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(36, '-');
    for (size_t i = 0; i < 16; ++i) {
        text[TextPositions[i]] = Digits[bytes[i] >> 4];
        text[TextPositions[i] + 1] = Digits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    Guid guid;
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexValue(text[TextPositions[i]]);
        const int low = HexValue(text[TextPositions[i] + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        guid.bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return guid;
}

std::array<uint8_t, 16> Guid::ToSavedBytes() const
{
    std::array<uint8_t, 16> saved {};
    for (size_t i = 0; i < 16; ++i)
        saved[i] = bytes[SavedOrder[i]];
    return saved;
}

Guid Guid::FromSavedBytes(const std::array<uint8_t, 16>& saved)
{
    Guid guid;
    for (size_t i = 0; i < 16; ++i)
        guid.bytes[SavedOrder[i]] = saved[i];
    return guid;
}

} // namespace korvun::engine
