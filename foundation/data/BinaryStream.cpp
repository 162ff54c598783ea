/*
 * Moves values in and out of one in-memory byte vector through a single cursor. The writer and the
 * reader hold only a reference to the stream, so each call takes effect at the cursor at once.
 * Writing leaves the cursor behind the new bytes, so a caller sets it back before reading them.
 * Fixed-size reads go through ReadExactly, which throws when data runs out; ReadBytesUpTo answers
 * with fewer bytes instead.
 */
#include "foundation/data/BinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace korvun::engine {

void MemoryStream::SetPosition(int64_t position)
{
    // Keeps the cursor within 0 to Length(), so Remaining() is never negative and its casts to
    // size_t hold.
    m_position = std::clamp<int64_t>(position, 0, Length());
}

void MemoryStream::Write(std::span<const uint8_t> bytes)
{
    const size_t at = static_cast<size_t>(m_position);
    // Grows only by what overhangs: 4 bytes written at position 8 of 10 make the length 12, while
    // a write in the middle keeps the tail.
    if (at + bytes.size() > m_bytes.size()) m_bytes.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
    m_position += static_cast<int64_t>(bytes.size());
}

size_t MemoryStream::Read(std::span<uint8_t> bytes)
{
    const size_t count = std::min(bytes.size(), static_cast<size_t>(Remaining()));
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position), count, bytes.begin());
    m_position += static_cast<int64_t>(count);
    return count;
}

void MemoryStream::ReadExactly(std::span<uint8_t> bytes, std::string_view what)
{
    // Checked before copying, so a throw leaves the cursor at the offset the message names.
    if (static_cast<int64_t>(bytes.size()) > Remaining())
        throw DataFormatError("Unexpected end of data while reading " + std::string(what) + " at offset "
            + std::to_string(m_position) + " (" + std::to_string(bytes.size()) + " byte(s) needed, "
            + std::to_string(Remaining()) + " left)");
    Read(bytes);
}

void BinaryWriter::WriteFloat(float v)
{
    WriteUInt32(std::bit_cast<uint32_t>(v));
}

void BinaryWriter::Write7BitEncodedInt(uint32_t v)
{
    while (v >= 0x80) {
        // The cast keeps the low eight bits: 300 is written as 0xAC, then 0x02.
        WriteByte(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    WriteByte(static_cast<uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view text)
{
    Write7BitEncodedInt(static_cast<uint32_t>(text.size()));
    m_stream.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

uint8_t BinaryReader::ReadByte()
{
    uint8_t v = 0;
    m_stream.ReadExactly(std::span(&v, 1), "a byte");
    return v;
}

float BinaryReader::ReadFloat()
{
    return std::bit_cast<float>(ReadLittleEndian<uint32_t>("a float"));
}

uint32_t BinaryReader::Read7BitEncodedInt()
{
    // A 32-bit count takes at most five groups, and the fifth may carry only four bits.
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t b = ReadByte();
        // Also refuses a fifth byte that asks for a sixth, as its high bit exceeds 0x0F.
        if (shift == 28 && b > 0x0F)
            throw DataFormatError(
                "Malformed 7-bit encoded length at offset " + std::to_string(m_stream.Position() - 1));
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return value;
    }
    throw DataFormatError("Malformed 7-bit encoded length at offset " + std::to_string(m_stream.Position() - 1));
}

std::string BinaryReader::ReadString()
{
    const int64_t at = m_stream.Position();
    const uint32_t length = Read7BitEncodedInt();
    // Checked before the string is allocated, so a damaged length cannot request gigabytes.
    if (length > static_cast<uint64_t>(m_stream.Remaining()))
        throw DataFormatError("String at offset " + std::to_string(at) + " announces " + std::to_string(length)
            + " byte(s) but only " + std::to_string(m_stream.Remaining()) + " remain");
    std::string text(length, '\0');
    m_stream.Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    return text;
}

std::vector<uint8_t> BinaryReader::ReadBytesUpTo(size_t count)
{
    std::vector<uint8_t> bytes(std::min(count, static_cast<size_t>(m_stream.Remaining())));
    m_stream.Read(bytes);
    return bytes;
}

} // namespace korvun::engine
