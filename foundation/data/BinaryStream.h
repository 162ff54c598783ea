#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// Malformed or truncated binary data. It aborts the whole load pass; the pass's caller turns it into an
/// error result (Context::RunPass) and discards what was read.
class DataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A growable in-memory byte stream with one position shared by reading and writing. Saved objects may
/// read or write it directly between value operations: the reader and writer below never buffer, so both
/// kinds of access interleave exactly.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }

    int64_t Length() const { return static_cast<int64_t>(m_bytes.size()); }
    int64_t Position() const { return m_position; }
    int64_t Remaining() const { return Length() - m_position; }
    /// Any position from 0 to the length; writing past the end grows the stream.
    void SetPosition(int64_t position);

    /// Writes at the position (overwriting, then growing) and moves past the bytes.
    void Write(std::span<const uint8_t> bytes);
    /// Copies up to bytes.size() bytes from the position; answers how many were copied.
    size_t Read(std::span<uint8_t> bytes);
    /// Exactly bytes.size() bytes, or DataFormatError naming what was being read.
    void ReadExactly(std::span<uint8_t> bytes, std::string_view what);

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    void Clear()
    {
        m_bytes.clear();
        m_position = 0;
    }

private:
    std::vector<uint8_t> m_bytes;
    int64_t m_position = 0;
};

/// Little-endian values and 7-bit length-prefixed UTF-8 strings, written at the stream's position.
class BinaryWriter {
public:
    explicit BinaryWriter(MemoryStream& stream)
        : m_stream(stream)
    {
    }

    void WriteByte(uint8_t v) { m_stream.Write(std::span(&v, 1)); }
    void WriteInt16(int16_t v) { WriteLittleEndian(static_cast<uint16_t>(v)); }
    void WriteInt32(int32_t v) { WriteLittleEndian(static_cast<uint32_t>(v)); }
    void WriteUInt32(uint32_t v) { WriteLittleEndian(v); }
    void WriteInt64(int64_t v) { WriteLittleEndian(static_cast<uint64_t>(v)); }
    void WriteUInt64(uint64_t v) { WriteLittleEndian(v); }
    void WriteFloat(float v);
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    /// Seven bits per byte, least significant group first, high bit set when another byte follows.
    void Write7BitEncodedInt(uint32_t v);
    /// The UTF-8 byte count as a 7-bit integer, then the bytes.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes) { m_stream.Write(bytes); }

private:
    template <typename U> void WriteLittleEndian(U v)
    {
        uint8_t bytes[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i)
            bytes[i] = static_cast<uint8_t>(v >> (8 * i));
        m_stream.Write(bytes);
    }

    MemoryStream& m_stream;
};

/// The reading side of BinaryWriter. Every read past the end, and a string length that cannot be right,
/// throws DataFormatError.
class BinaryReader {
public:
    explicit BinaryReader(MemoryStream& stream)
        : m_stream(stream)
    {
    }

    uint8_t ReadByte();
    int16_t ReadInt16() { return static_cast<int16_t>(ReadLittleEndian<uint16_t>("a 16-bit integer")); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian<uint32_t>("a 32-bit integer")); }
    uint32_t ReadUInt32() { return ReadLittleEndian<uint32_t>("a 32-bit integer"); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian<uint64_t>("a 64-bit integer")); }
    uint64_t ReadUInt64() { return ReadLittleEndian<uint64_t>("a 64-bit integer"); }
    float ReadFloat();
    bool ReadBool() { return ReadByte() != 0; }
    uint32_t Read7BitEncodedInt();
    std::string ReadString();
    /// Up to count bytes: fewer when the data ends first.
    std::vector<uint8_t> ReadBytesUpTo(size_t count);

    MemoryStream& Stream() { return m_stream; }

private:
    template <typename U> U ReadLittleEndian(std::string_view what)
    {
        uint8_t bytes[sizeof(U)];
        m_stream.ReadExactly(bytes, what);
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i)
            v |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
        return v;
    }

    MemoryStream& m_stream;
};

} // namespace korvun::engine
