/*
 * Turns lobby messages into bytes and back from one description of each layout: a Fields overload
 * names the fields of a type in order and runs with either the Writer or the Reader, whose methods
 * share their names so that both directions agree. Encode writes the variant index as the kind
 * byte and then the fields; Decode picks the type by that byte, reads the fields and takes the
 * message when no byte is left. A broken cap raises WireFault on both sides: Decode turns it into
 * a reason, Encode lets it reach the caller.
 */
#include "platform/LobbyWire.h"

#include <stdexcept>

namespace platform::lobbywire {

namespace {

// A type of its own lets Decode catch refusals of the format alone; other exceptions, such as a
// failed allocation, pass through.
struct WireFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The methods take references they do not change, because Fields calls them in the same form as
// the Reader's, which fill those arguments.
class Writer {
public:
    std::vector<uint8_t> bytes;

    void U8(uint8_t& v) { bytes.push_back(v); }
    void Bool(bool& v) { bytes.push_back(v ? 1 : 0); }
    template <class T> void Number(T& v)
    {
        // Least significant byte first, whatever the machine's own order: the port 47316 (0xB8D4)
        // goes out as D4 B8. A negative number is widened with its sign and its low bytes are
        // kept, so -1 in an int32_t gives four FF bytes.
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    template <class E> void Enum(E& v)
    {
        auto raw = static_cast<uint8_t>(v);
        U8(raw);
    }
    void Text(std::string& v, size_t cap)
    {
        // The length takes two bytes, so a cap must stay below 65536; testing before the cast
        // keeps the length from being cut short.
        if (v.size() > cap) throw WireFault("a text is longer than " + std::to_string(cap) + " bytes");
        auto n = static_cast<uint16_t>(v.size());
        Number(n);
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    template <class T, class F> void List(std::vector<T>& list, size_t cap, F&& each)
    {
        if (list.size() > cap) throw WireFault("a list is longer than " + std::to_string(cap));
        auto n = static_cast<uint16_t>(list.size());
        Number(n);
        for (T& item : list)
            each(item);
    }
};

// Holds a view of the caller's bytes, which must outlive it, and copies out what it reads. A read
// moves m_pos only after Need has passed, so m_pos never goes beyond the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> in)
        : m_in(in)
    {
    }
    bool AtEnd() const { return m_pos == m_in.size(); }

    void U8(uint8_t& v)
    {
        Need(1);
        v = m_in[m_pos++];
    }
    void Bool(bool& v)
    {
        uint8_t raw = 0;
        U8(raw);
        // A flag has one encoding for each value; a byte of 2 is refused rather than taken as
        // true.
        if (raw > 1) throw WireFault("a flag is neither 0 nor 1");
        v = raw == 1;
    }
    template <class T> void Number(T& v)
    {
        Need(sizeof(T));
        uint64_t raw = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            raw |= static_cast<uint64_t>(m_in[m_pos + i]) << (8 * i);
        m_pos += sizeof(T);
        v = static_cast<T>(raw);
    }
    template <class E> void Enum(E& v)
    {
        uint8_t raw = 0;
        U8(raw);
        // Going through the underlying type gives a signed enum its sign back:
        // Comparison::EqualToOrLessThan is written as 254 and read as -2.
        v = static_cast<E>(static_cast<std::underlying_type_t<E>>(raw));
    }
    void Text(std::string& v, size_t cap)
    {
        uint16_t n = 0;
        Number(n);
        if (n > cap) throw WireFault("a text is longer than " + std::to_string(cap) + " bytes");
        Need(n);
        v.assign(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
        m_pos += n;
    }
    template <class T, class F> void List(std::vector<T>& list, size_t cap, F&& each)
    {
        uint16_t n = 0;
        Number(n);
        // Tested before the resize, so a count of 65535 is refused without allocating any items.
        if (n > cap) throw WireFault("a list is longer than " + std::to_string(cap));
        list.resize(n);
        for (T& item : list)
            each(item);
    }

private:
    void Need(size_t n) const
    {
        // Comparing with what is left, rather than adding n to the position, cannot overflow; the
        // subtraction cannot wrap because m_pos is at most the size.
        if (n > m_in.size() - m_pos) throw WireFault("the message ends inside a field");
    }
    std::span<const uint8_t> m_in;
    size_t m_pos = 0;
};

// The order and types of these calls are the wire layout, here and in the overloads below, so
// changing them changes what both ends must speak.
template <class IO> void Fields(IO& io, Member& m)
{
    io.Number(m.id);
    io.Text(m.name, kMaxNameBytes);
    io.Number(m.versusRank);
    io.Number(m.coopRank);
    io.Text(m.host, kMaxNameBytes);
    io.Number(m.port);
    io.List(m.data, kMaxMemberDataPairs, [&](std::pair<std::string, std::string>& pair) {
        io.Text(pair.first, kMaxKeyBytes);
        io.Text(pair.second, kMaxMemberValueBytes);
    });
}

// memberCount travels apart from the member list, so a state can tell how many are inside while
// listing none. The data pairs at full size take 32 * (2 + 64 + 2 + 256) = 10368 bytes, more than
// kMaxMessageBytes, so the field caps do not replace the size check in Encode.
template <class IO> void Fields(IO& io, LobbyState& s)
{
    io.Number(s.id);
    io.Enum(s.type);
    io.U8(s.maxMembers);
    io.Number(s.owner);
    io.U8(s.memberCount);
    io.List(s.members, kMaxMembers, [&](Member& m) { Fields(io, m); });
    io.List(s.data, kMaxDataPairs, [&](std::pair<std::string, std::string>& pair) {
        io.Text(pair.first, kMaxKeyBytes);
        io.Text(pair.second, kMaxValueBytes);
    });
}

template <class IO> void Fields(IO& io, LobbyQuery& q)
{
    io.U8(q.slotsAvailable);
    io.Enum(q.distance);
    io.List(q.strings, kMaxFilters, [&](StringFilter& f) {
        io.Text(f.key, kMaxKeyBytes);
        io.Text(f.value, kMaxValueBytes);
        io.Enum(f.comparison);
    });
    io.List(q.numbers, kMaxFilters, [&](NumericFilter& f) {
        io.Text(f.key, kMaxKeyBytes);
        io.Number(f.value);
        io.Enum(f.comparison);
    });
    io.List(q.near, kMaxFilters, [&](NearFilter& f) {
        io.Text(f.key, kMaxKeyBytes);
        io.Number(f.value);
    });
}

template <class IO> void Fields(IO& io, Login& m)
{
    io.Number(m.version);
    io.Number(m.user);
    io.Text(m.name, kMaxNameBytes);
    io.Number(m.versusRank);
    io.Number(m.coopRank);
    io.Number(m.peerPort);
}
template <class IO> void Fields(IO& io, CreateLobby& m)
{
    io.Enum(m.type);
    io.U8(m.maxMembers);
}
template <class IO> void Fields(IO& io, JoinLobby& m)
{
    io.Number(m.lobby);
}
template <class IO> void Fields(IO& io, LeaveLobby& m)
{
    io.Number(m.lobby);
}
template <class IO> void Fields(IO& io, SetLobbyData& m)
{
    io.Number(m.lobby);
    io.Text(m.key, kMaxKeyBytes);
    io.Text(m.value, kMaxValueBytes);
}
template <class IO> void Fields(IO& io, SetLobbyMemberData& m)
{
    io.Number(m.lobby);
    io.Text(m.key, kMaxKeyBytes);
    io.Text(m.value, kMaxMemberValueBytes);
}
template <class IO> void Fields(IO& io, RequestLobbyData& m)
{
    io.Number(m.lobby);
}
template <class IO> void Fields(IO& io, RequestLobbyList& m)
{
    Fields(io, m.query);
}
template <class IO> void Fields(IO& io, InviteUser& m)
{
    io.Number(m.lobby);
    io.Number(m.user);
}
template <class IO> void Fields(IO& io, LoginResult& m)
{
    io.Bool(m.ok);
    io.Text(m.reason, kMaxValueBytes);
}
template <class IO> void Fields(IO& io, LobbyCreated& m)
{
    io.Enum(m.result);
    io.Number(m.lobby);
}
template <class IO> void Fields(IO& io, LobbyEntered& m)
{
    io.Enum(m.response);
    Fields(io, m.lobby);
}
template <class IO> void Fields(IO& io, LobbyChatUpdate& m)
{
    io.Number(m.changed);
    io.Enum(m.change);
    Fields(io, m.lobby);
}
template <class IO> void Fields(IO& io, LobbyDataUpdate& m)
{
    io.Bool(m.success);
    Fields(io, m.lobby);
}
// The message cap can bind before the count does: 50 states fit only if they average at most 163
// bytes.
template <class IO> void Fields(IO& io, LobbyList& m)
{
    io.List(m.lobbies, kMaxListedLobbies, [&](LobbyState& s) { Fields(io, s); });
}
template <class IO> void Fields(IO& io, LobbyInvite& m)
{
    io.Number(m.lobby);
    io.Number(m.from);
    io.Text(m.fromName, kMaxNameBytes);
}
template <class IO> void Fields(IO& io, RequestPresence& m)
{
    io.List(m.users, kMaxPresenceUsers, [&](uint64_t& user) { io.Number(user); });
}
template <class IO> void Fields(IO& io, FindPlayer& m)
{
    io.Text(m.name, kMaxNameBytes);
}
template <class IO> void Fields(IO& io, Presence& m)
{
    io.List(m.rows, kMaxPresenceUsers, [&](PresenceRow& row) {
        io.Number(row.user);
        io.Bool(row.online);
        io.Bool(row.inLobby);
        io.Text(row.name, kMaxNameBytes);
    });
}
template <class IO> void Fields(IO& io, PlayerFound& m)
{
    io.Text(m.name, kMaxNameBytes);
    io.Number(m.user);
}
template <class IO> void Fields(IO& io, InviteResult& m)
{
    io.Number(m.lobby);
    io.Number(m.user);
    io.Bool(m.sent);
    io.Text(m.reason, kMaxValueBytes);
}
template <class IO> void Fields(IO& io, Throttled& m)
{
    io.U8(m.refusedKind);
    io.Number(m.retryAfterMs);
}

template <class IO> void Fields(IO& io, PostScore& m)
{
    io.Text(m.board, kMaxKeyBytes);
    io.Number(m.score);
}
template <class IO> void Fields(IO& io, RequestScores& m)
{
    io.Text(m.board, kMaxKeyBytes);
    io.Number(m.start);
    io.U8(m.count);
}
// A full page fits one message: 50 rows of at most 82 bytes are 4100, and the other fields with
// the kind byte add at most 78.
template <class IO> void Fields(IO& io, Scores& m)
{
    io.Text(m.board, kMaxKeyBytes);
    io.Bool(m.known);
    io.Number(m.total);
    io.List(m.rows, kMaxScoreRows, [&](ScoreRow& row) {
        io.Number(row.user);
        io.Text(row.name, kMaxNameBytes);
        io.Number(row.rank);
        io.Number(row.score);
    });
    io.Number(m.ownRank);
}

// Steps through the variant's alternatives to turn a run-time kind into a type: kind 2 passes
// Login and CreateLobby and reads a JoinLobby; a kind past the last gives none. A type inserted
// into the middle of Message would renumber those after it.
template <size_t I = 0> std::optional<Message> ReadKind(size_t kind, Reader& reader)
{
    if constexpr (I == std::variant_size_v<Message>) {
        return std::nullopt;
    } else {
        if (kind != I) return ReadKind<I + 1>(kind, reader);
        std::variant_alternative_t<I, Message> message;
        Fields(reader, message);
        return Message(std::move(message));
    }
}

} // namespace

// A JoinLobby for lobby 5 becomes nine bytes: 2, 5 and seven zeros.
std::vector<uint8_t> Encode(const Message& message)
{
    Writer writer;
    auto kind = static_cast<uint8_t>(message.index());
    writer.U8(kind);
    std::visit(
        [&](const auto& m) {
            // Fields needs a reference it may change, since the Reader fills through it, so the
            // const message is copied first.
            auto copy = m;
            Fields(writer, copy);
        },
        message);
    if (writer.bytes.size() > kMaxMessageBytes) throw std::length_error("a lobby message is longer than its cap");
    return writer.bytes;
}

std::optional<Message> Decode(std::span<const uint8_t> bytes, std::string* why)
{
    auto fail = [&](const std::string& reason) -> std::optional<Message> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Must come first: the kind byte and subspan(1) below need at least one byte.
    if (bytes.empty()) return fail("the message is empty");
    if (bytes.size() > kMaxMessageBytes)
        return fail("the message has " + std::to_string(bytes.size()) + " bytes, more than "
            + std::to_string(kMaxMessageBytes));
    Reader reader(bytes.subspan(1));
    try {
        std::optional<Message> message = ReadKind(bytes[0], reader);
        if (!message) return fail("unknown message kind " + std::to_string(bytes[0]));
        // A JoinLobby of ten bytes is refused here, though its nine were read without a fault.
        if (!reader.AtEnd()) return fail("bytes left over after the message");
        return message;
    } catch (const WireFault& fault) {
        return fail(fault.what());
    }
}

} // namespace platform::lobbywire
