/*
 * Turns messages into bytes and back. Writer lays out a type byte and, for METHOD and PROPERTY, a
 * tagged name, a tagged count and the values, each behind a tag for its kind; EncodePacket then
 * appends the check value. DecodePacket walks the same layout with Reader and recomputes the check
 * value for those two types. Writer and Reader share no description of the layout, so a change of
 * order or width in one must be made in the other.
 */
#include "game/matchrecords/lobby/KorvunPacket.h"

#include "foundation/core/Log.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// Shared by every peer; the multiplier is odd so that any single changed byte changes the check value.
constexpr uint32_t kCheckSeed = 0x4B56534Bu;
constexpr uint32_t kCheckMultiplier = 0x01000193u;

// Thrown from any depth of Writer and Reader, and caught in EncodePacket and DecodePacket, which
// log it and turn it into a false return or a failed-decode flag. Those handlers catch only this
// type, so a new layout failure must throw it too.
struct PacketFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Appends to a buffer the caller owns and must keep alive. A throw can leave part of a value
// behind, so the buffer is of use only once the whole packet went through.
class Writer {
public:
    explicit Writer(std::array<uint8_t, KorvunPacket::kBufferSize>& buffer)
        : m_buffer(buffer)
    {
    }
    size_t position() const { return m_pos; }

    void Raw(const void* data, size_t n)
    {
        // Comparing with the room left keeps a huge n from wrapping a sum; the subtraction cannot
        // wrap because m_pos never passes the buffer's size.
        if (n > m_buffer.size() - m_pos) throw PacketFault("the packet would pass the end of its 4096-byte buffer");
        // An empty byte string has no storage to copy from, and copying from none is undefined even for no bytes.
        if (n == 0) return;
        std::memcpy(m_buffer.data() + m_pos, data, n);
        m_pos += n;
    }
    void Byte(uint8_t b) { Raw(&b, 1); }
    void Tag(KorvunPacket::DataType t) { Byte(static_cast<uint8_t>(t)); }
    // Numbers travel lowest byte first whatever the machine: an int32_t of 258 goes out as 02 01
    // 00 00. A big-endian machine mirrors the bytes first.
    template <class T> void Little(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (size_t i = 0; i < sizeof(T) / 2; ++i)
                std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        Raw(bytes, sizeof(T));
    }
    void Int(int32_t v) { Little(v); }
    void Float(float v) { Little(v); }
    void Bool(bool v) { Byte(v ? 1 : 0); }
    void Text(const std::string& text)
    {
        if (text.size() > KorvunPacket::kBufferSize) throw PacketFault("a text is longer than a packet");
        Int(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
    }
    // Counts, and the lengths of byte strings, carry an INTEGER tag of their own, which Reader
    // steps over with SkippedTagCount. Text lengths have none.
    void TaggedInt(int32_t v)
    {
        Tag(KorvunPacket::DataType::INTEGER);
        Int(v);
    }

    // Writes the tag, then the payload, calling itself for array elements. An array of the int 7
    // and the bool true becomes 07, 00 02 00 00 00, 00 07 00 00 00, 03 01: 13 bytes.
    void Value(const PacketValue& value)
    {
        using DT = KorvunPacket::DataType;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    throw PacketFault("a value is missing");
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    Tag(DT::INTEGER);
                    Int(v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    Tag(DT::STRING);
                    Text(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    Tag(DT::FLOAT);
                    Float(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    Tag(DT::BOOL);
                    Bool(v);
                } else if constexpr (std::is_same_v<T, eng::Vector3>) {
                    Tag(DT::VECTOR3);
                    Float(v.x);
                    Float(v.y);
                    Float(v.z);
                } else if constexpr (std::is_same_v<T, eng::Vector2>) {
                    Tag(DT::VECTOR2);
                    Float(v.x);
                    Float(v.y);
                } else if constexpr (std::is_same_v<T, PacketBytes>) {
                    Tag(DT::BYTES);
                    if (v.size() > KorvunPacket::kBufferSize)
                        throw PacketFault("a byte string is longer than a packet");
                    TaggedInt(static_cast<int32_t>(v.size()));
                    Raw(v.data(), v.size());
                } else if constexpr (std::is_same_v<T, PacketValues>) {
                    Tag(DT::ARRAY);
                    if (v.size() > KorvunPacket::kBufferSize) throw PacketFault("an array is longer than a packet");
                    TaggedInt(static_cast<int32_t>(v.size()));
                    for (const PacketValue& element : v)
                        Value(element);
                } else if constexpr (std::is_same_v<T, uint64_t>) {
                    Tag(DT::ULONG);
                    Little(v);
                } else if constexpr (std::is_same_v<T, MultiplayerZoneMetadata>) {
                    Tag(DT::ZONE_METADATA);
                    Zone(v);
                } else if constexpr (std::is_same_v<T, MinimapSoldierToken>) {
                    Tag(DT::SOLDIER_TOKEN);
                    Int(v.zoneIndex);
                    Int(v.attachment);
                    Bool(v.isCoalition);
                    Bool(v.isTravelling);
                } else if constexpr (std::is_same_v<T, ReceiptName>) {
                    Tag(DT::RECEIPT);
                    Int(static_cast<int32_t>(v));
                } else if constexpr (std::is_same_v<T, MultiplayerTokenMetadata>) {
                    Tag(DT::TOKEN_METADATA);
                    Int(v.zoneIndex);
                    Float(v.health);
                    Int(v.type);
                    Int(v.cornerStatus);
                    Bool(v.showStatus);
                } else {
                    // Naming the last type makes a new alternative in PacketValue::Variant stop
                    // the build here until it has a branch of its own.
                    static_assert(std::is_same_v<T, AuthorityLossMetadata>);
                    Tag(DT::AUTHORITY_LOSS_METADATA);
                    Int(v.turn);
                    Text(v.title);
                    Float(v.recentLoss);
                    Float(v.total);
                }
            },
            value.value);
    }

    // The fields go out without tags, so only order and width tell them apart. They take 74 bytes
    // plus the characters of active_priority: 84 for a ten-character one.
    void Zone(const MultiplayerZoneMetadata& z)
    {
        Int(z.zoneIndex);
        Bool(z.zone_rebel_control);
        Bool(z.zone_gov_control);
        Float(z.stability);
        Float(z.modified_gov_perception);
        Text(z.active_priority);
        Float(z.priority_modifer);
        Int(z.rebel_rebel);
        Int(z.total_rebels_inc_hidden);
        for (bool b :
            { z.full_intel, z.isSelectedByOpponent, z.canAirstrike, z.canDrone, z.canFort, z.canRebelBase, z.hasFort })
            Bool(b);
        Float(z.rebel_reach);
        Float(z.fight_progress);
        Bool(z.fight_active);
        Float(z.security_level);
        Float(z.rebel_strength);
        Float(z.total_soldier_strength);
        Bool(z.hasHQ);
        Float(z.hostilePerception);
        Int(z.insurgentTakeoverCount);
        for (bool b : { z.hasCave, z.hasCamp, z.hasMinefield, z.hasStronghold, z.hasOpium, z.range_spawn, z.hasTunnel })
            Bool(b);
    }

private:
    std::array<uint8_t, KorvunPacket::kBufferSize>& m_buffer;
    size_t m_pos = 0;
};

/// Reads the zero-filled work buffer; anything past its end is a failure, past the received bytes zeros. Every
/// value begins within the bytes received, and a packet holds no more values than it has bytes: the zeros
/// after them carry nothing, and an unrecognised tag, which is not consumed, must not repeat without end.
class Reader {
public:
    Reader(const std::array<uint8_t, KorvunPacket::kBufferSize>& buffer, size_t received)
        : m_buffer(buffer)
        , m_received(received)
    {
    }
    size_t position() const { return m_pos; }
    size_t left() const { return m_buffer.size() - m_pos; }
    // Stays at 0 once a value has run on into the zeros after the received bytes, where a plain
    // subtraction would wrap to a huge number.
    size_t receivedLeft() const { return m_received > m_pos ? m_received - m_pos : 0; }

    void Raw(void* out, size_t n)
    {
        if (n > left()) throw PacketFault("a value would be read past the end of the packet");
        // An empty byte string has no storage to copy into.
        if (n == 0) return;
        std::memcpy(out, m_buffer.data() + m_pos, n);
        m_pos += n;
    }
    uint8_t Byte()
    {
        uint8_t b = 0;
        Raw(&b, 1);
        return b;
    }
    uint8_t PeekByte() const
    {
        if (left() < 1) throw PacketFault("a value would be read past the end of the packet");
        return m_buffer[m_pos];
    }
    template <class T> T Little()
    {
        uint8_t bytes[sizeof(T)];
        Raw(bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (size_t i = 0; i < sizeof(T) / 2; ++i)
                std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        T v;
        std::memcpy(&v, bytes, sizeof(T));
        return v;
    }
    int32_t Int() { return Little<int32_t>(); }
    float Float() { return Little<float>(); }
    bool Bool() { return Byte() != 0; }
    // Negatives stop here because callers cast the count to size_t, where -1 would become the
    // largest value.
    int32_t Count()
    {
        const int32_t n = Int();
        if (n < 0) throw PacketFault("a negative count");
        return n;
    }
    std::string Text()
    {
        const int32_t n = Count();
        // Checked before the string is made, so a length far beyond the packet costs no
        // allocation. The text may still run into the zero fill; DecodePacket notices that when it
        // looks for the check value.
        if (static_cast<size_t>(n) > left()) throw PacketFault("a text would be read past the end of the packet");
        std::string text(static_cast<size_t>(n), '\0');
        Raw(text.data(), text.size());
        return text;
    }
    /// The tag byte in front of a name, a count or a length is skipped unchecked.
    int32_t SkippedTagCount()
    {
        Byte();
        return Count();
    }
    std::string SkippedTagText()
    {
        Byte();
        return Text();
    }

    // An unrecognised tag such as 200 gives an empty string and stays unread, so the next call
    // meets it again: a METHOD count of 3 in front of it yields three empty strings, provided at
    // least three received bytes are left.
    PacketValue Value()
    {
        using DT = KorvunPacket::DataType;
        if (m_pos >= m_received) throw PacketFault("a value would begin past the bytes received");
        // Elements of nested arrays count as well, so all depths draw on one allowance: 40
        // received bytes allow at most 40 values in total.
        if (++m_values > m_received) throw PacketFault("the packet holds more values than it has bytes");
        const uint8_t tag = PeekByte();
        if (tag > static_cast<uint8_t>(DT::AUTHORITY_LOSS_METADATA)) return std::string(); // tag left in place
        Byte();
        switch (static_cast<DT>(tag)) {
        case DT::INTEGER:
            return Int();
        case DT::STRING:
            return Text();
        case DT::FLOAT:
            return Float();
        case DT::BOOL:
            return Bool();
        case DT::VECTOR3: {
            eng::Vector3 v;
            v.x = Float();
            v.y = Float();
            v.z = Float();
            return v;
        }
        case DT::VECTOR2: {
            eng::Vector2 v;
            v.x = Float();
            v.y = Float();
            return v;
        }
        case DT::BYTES: {
            const int32_t n = SkippedTagCount();
            if (static_cast<size_t>(n) > left()) throw PacketFault("a byte string would be read past the end");
            PacketBytes bytes(static_cast<size_t>(n));
            Raw(bytes.data(), bytes.size());
            return bytes;
        }
        case DT::ARRAY: {
            const int32_t n = SkippedTagCount();
            // Every value takes at least its tag byte of what was received.
            if (static_cast<size_t>(n) > receivedLeft()) throw PacketFault("an array count exceeds the bytes left");
            PacketValues values;
            values.reserve(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                // An unrecognised tag is not consumed: read again for every element, nested arrays would make a
                // small packet hold values without end.
                if (PeekByte() > static_cast<uint8_t>(DT::AUTHORITY_LOSS_METADATA))
                    throw PacketFault("an array holds a value of an unknown kind");
                // The packet's size bounds the recursion: each array level uses up six bytes, its
                // tag and its tagged count, before its first element is read.
                values.push_back(Value());
            }
            return values;
        }
        case DT::ULONG:
            return Little<uint64_t>();
        case DT::ZONE_METADATA:
            return Zone();
        case DT::SOLDIER_TOKEN: {
            MinimapSoldierToken t;
            t.zoneIndex = Int();
            t.attachment = Int();
            t.isCoalition = Bool();
            t.isTravelling = Bool();
            return t;
        }
        case DT::RECEIPT:
            return static_cast<ReceiptName>(Int());
        case DT::TOKEN_METADATA: {
            MultiplayerTokenMetadata t;
            t.zoneIndex = Int();
            t.health = Float();
            t.type = Int();
            t.cornerStatus = Int();
            t.showStatus = Bool();
            return t;
        }
        case DT::AUTHORITY_LOSS_METADATA: {
            AuthorityLossMetadata a;
            a.turn = Int();
            a.title = Text();
            a.recentLoss = Float();
            a.total = Float();
            return a;
        }
        }
        // Every tag up to the limit tested above has a case, so control does not get here. A new
        // kind needs a case, and both comparisons with AUTHORITY_LOSS_METADATA must move to the
        // new last tag.
        return std::string();
    }

    // Must follow the order of Writer::Zone. Leaving a field out shifts all that follow, and
    // swapping two of the same width would pass even the check value, which covers raw bytes and
    // not their meaning.
    MultiplayerZoneMetadata Zone()
    {
        MultiplayerZoneMetadata z;
        z.zoneIndex = Int();
        z.zone_rebel_control = Bool();
        z.zone_gov_control = Bool();
        z.stability = Float();
        z.modified_gov_perception = Float();
        z.active_priority = Text();
        z.priority_modifer = Float();
        z.rebel_rebel = Int();
        z.total_rebels_inc_hidden = Int();
        for (bool* b : { &z.full_intel, &z.isSelectedByOpponent, &z.canAirstrike, &z.canDrone, &z.canFort,
                 &z.canRebelBase, &z.hasFort })
            *b = Bool();
        z.rebel_reach = Float();
        z.fight_progress = Float();
        z.fight_active = Bool();
        z.security_level = Float();
        z.rebel_strength = Float();
        z.total_soldier_strength = Float();
        z.hasHQ = Bool();
        z.hostilePerception = Float();
        z.insurgentTakeoverCount = Int();
        for (bool* b :
            { &z.hasCave, &z.hasCamp, &z.hasMinefield, &z.hasStronghold, &z.hasOpium, &z.range_spawn, &z.hasTunnel })
            *b = Bool();
        return z;
    }

private:
    const std::array<uint8_t, KorvunPacket::kBufferSize>& m_buffer;
    size_t m_received;
    size_t m_pos = 0;
    size_t m_values = 0;
};

} // namespace

// Folds the bytes into 32 bits, wrapping freely. An odd factor is reversible modulo 2^32, so the
// difference of 1 to 255 that one changed byte makes is never multiplied away to zero. Sender and
// receiver agree only if both pass zeros in the four check bytes.
uint32_t KorvunPacket::GenerateContentsHash(std::span<const uint8_t> contents)
{
    if (contents.empty()) return 0;
    uint32_t hash = kCheckSeed;
    for (uint8_t b : contents)
        hash = hash * kCheckMultiplier + b;
    return hash;
}

std::optional<KorvunPacket> KorvunPacket::Method(Target target, std::string receiverName, PacketValues values)
{
    KorvunPacket packet;
    packet.m_target = target;
    packet.m_type = PacketType::METHOD;
    packet.m_receiverName = std::move(receiverName);
    packet.m_methodParameters = std::move(values);
    if (!packet.EncodePacket()) return std::nullopt;
    return packet;
}

std::optional<KorvunPacket> KorvunPacket::Property(Target target, std::string fieldName, PacketValue value)
{
    KorvunPacket packet;
    packet.m_target = target;
    packet.m_type = PacketType::PROPERTY;
    packet.m_receiverName = std::move(fieldName);
    // The value is kept twice: m_propertyValue is what propertyValue() returns, and the
    // one-element list lets EncodePacket use the same loop as for a method. The copy must come
    // before the move. A received PROPERTY packet fills only m_propertyValue.
    packet.m_propertyValue = value;
    packet.m_methodParameters = { std::move(value) };
    if (!packet.EncodePacket()) return std::nullopt;
    return packet;
}

KorvunPacket KorvunPacket::Empty(Target target)
{
    KorvunPacket packet;
    packet.m_target = target;
    // The result can be ignored: the single type byte always fits and there is no value to be
    // missing.
    packet.EncodePacket();
    return packet;
}

// A METHOD named "Hi" with one int takes 1 byte for the type, 7 for the name, 5 for the count and
// 5 for the value: 18, or 22 with the check value. m_target is not written and so stays with the
// sender. On a fault m_contents keeps what it had.
bool KorvunPacket::EncodePacket()
{
    auto buffer = std::make_unique<std::array<uint8_t, kBufferSize>>();
    Writer writer(*buffer);
    try {
        writer.Byte(static_cast<uint8_t>(m_type));
        if (m_type != PacketType::EMPTY) {
            writer.Tag(DataType::STRING);
            writer.Text(m_receiverName);
            writer.TaggedInt(static_cast<int32_t>(m_methodParameters.size()));
            for (const PacketValue& value : m_methodParameters)
                writer.Value(value);
        }
    } catch (const PacketFault& fault) {
        Log::Exception(fault, "Could not encode the packet for receiver '{0}'", m_receiverName);
        return false;
    }
    const size_t length = writer.position();
    m_contents.assign(buffer->begin(), buffer->begin() + static_cast<std::ptrdiff_t>(length));
    // The check bytes are zero while the value is computed and are then overwritten by it; the
    // decoder puts zeros there too before it recomputes.
    m_contents.resize(length + kCheckValueSize, 0);
    const uint32_t check = GenerateContentsHash(m_contents);
    // Highest byte first, unlike the numbers in the body: 0x11223344 is stored as 11 22 33 44, the
    // order in which DecodePacket shifts the bytes back in.
    for (size_t i = 0; i < kCheckValueSize; ++i)
        m_contents[length + i] = static_cast<uint8_t>(check >> (8 * (kCheckValueSize - 1 - i)));
    m_contentsByteCount = static_cast<int32_t>(m_contents.size());
    Log::Multiplayer("Encoded message with hash", check);
    return true;
}

// What is needed is copied during construction, so the bytes behind the span may go afterwards.
// m_target keeps its default, since the bytes carry none.
KorvunPacket::KorvunPacket(std::span<const uint8_t> received)
{
    DecodePacket(received);
}

void KorvunPacket::DecodePacket(std::span<const uint8_t> received)
{
    if (received.size() > kBufferSize) {
        Log::Error("Received packet size was larger than expected. Will not unpack. Expected {0}, received {1}",
            static_cast<int32_t>(kBufferSize), static_cast<int64_t>(received.size()));
        m_decodeFailed = true;
        return;
    }
    try {
        if (received.size() < kCheckValueSize) throw PacketFault("fewer than four bytes were received");
        auto buffer = std::make_unique<std::array<uint8_t, kBufferSize>>();
        buffer->fill(0);
        // Cannot wrap after the size test above. Without padding, the four bytes left out are the
        // check value. With padding, the check value lands in the buffer too, but in a well-formed
        // packet the counts end the reading before it.
        const size_t copied = received.size() - kCheckValueSize;
        std::memcpy(buffer->data(), received.data(), copied);
        Reader reader(*buffer, copied);
        const uint8_t type = reader.Byte();
        // Results gather in locals and reach the type, name and value members only after the last
        // possible fault, so a packet that breaks off halfway shows no partial message. A type
        // byte other than METHOD or PROPERTY leaves EMPTY here, and nothing more is read.
        PacketType decodedType = PacketType::EMPTY;
        std::string name;
        PacketValues parameters;
        PacketValue property;
        if (type == static_cast<uint8_t>(PacketType::METHOD) || type == static_cast<uint8_t>(PacketType::PROPERTY)) {
            decodedType = static_cast<PacketType>(type);
            name = reader.SkippedTagText();
            const int32_t count = reader.SkippedTagCount();
            if (decodedType == PacketType::METHOD) {
                // Every value sent takes at least its tag byte of what was received; the zeros after it in the
                // buffer are no values, and an unrecognised tag, which is not consumed, must not repeat past them.
                if (static_cast<size_t>(count) > reader.receivedLeft())
                    throw PacketFault("a value count exceeds the bytes left");
                parameters.reserve(static_cast<size_t>(count));
                for (int32_t i = 0; i < count; ++i)
                    parameters.push_back(reader.Value());
            } else {
                // The count of a property is read only to get past it; one value is taken whatever
                // it says.
                property = reader.Value();
            }
        }
        const size_t decoded = reader.position();
        if (decodedType != PacketType::EMPTY) {
            // Catches a value that ran on into the zero fill. If the 22-byte "Hi" packet arrives
            // as 20 bytes, its int begins within the 16 copied bytes but ends at 18, and 18 + 4
            // exceeds 20.
            if (decoded + kCheckValueSize > received.size())
                throw PacketFault("the check value would be read past the end of the received bytes");
            // The bytes are hashed as they arrived, not encoded afresh from the values, so a bool
            // byte of 2, which reads as true, still counts as 2.
            std::vector<uint8_t> contents(buffer->begin(), buffer->begin() + static_cast<std::ptrdiff_t>(decoded));
            contents.resize(decoded + kCheckValueSize, 0);
            const uint32_t expected = GenerateContentsHash(contents);
            uint32_t got = 0;
            for (size_t i = 0; i < kCheckValueSize; ++i)
                got = (got << 8) | received[decoded + i];
            m_contents = std::move(contents);
            if (expected != got) {
                // A mismatch is not a failed decode: the message stays readable, decodeFailed()
                // stays false and only isValid() tells.
                m_isValid = false;
                Log::Error("Unexpected hash code in message: expected {0}, received {1}",
                    static_cast<int64_t>(expected), static_cast<int64_t>(got));
            }
        } else {
            m_contents.assign(buffer->begin(), buffer->begin() + static_cast<std::ptrdiff_t>(decoded));
            m_contents.resize(decoded + kCheckValueSize, 0);
        }
        m_type = decodedType;
        m_receiverName = std::move(name);
        m_methodParameters = std::move(parameters);
        m_propertyValue = std::move(property);
        // Padding is left out: the 22-byte packet padded to 32 still gives 22.
        m_contentsByteCount = static_cast<int32_t>(decoded + kCheckValueSize);
        Log::Multiplayer("Decoded Message", m_receiverName);
    } catch (const PacketFault& fault) {
        Log::Exception(fault, "Tried to decoded packet but failed.");
        // Goes back to an empty message. isValid() is not changed here, so decodeFailed() is what
        // marks such a packet.
        m_type = PacketType::EMPTY;
        m_receiverName.clear();
        m_methodParameters.clear();
        m_propertyValue = {};
        m_decodeFailed = true;
    }
}

} // namespace korvun::game
