/*
 * Moves values between memory and a binary stream, in the one direction that `phase` sets.
 * Serialize picks Write or Read, so an object names its members once and both directions follow
 * that order. Plain values carry no name or type tag: the sequence of calls is the format, and the
 * position of m_stream is what links one call to the next. A call against the phase logs a warning
 * and moves no bytes, while damaged data throws DataFormatError, which RunPass turns into an
 * error. Objects that want a completion call are gathered by Register and called by Complete.
 */
#include "foundation/data/Context.h"

#include "foundation/core/Error.h"
#include "foundation/core/Log.h"

#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace korvun::engine {

using com::korvunworks::foundation::Error;

// An absolute name is returned as it is; a relative one such as "a/b.dat" is placed under the
// persistent folder.
std::filesystem::path Context::GetFullFilePath(std::string_view filename)
{
    const std::filesystem::path name(filename);
    if (name.is_absolute()) return name;
    return eng::PersistentFolder() / name;
}

void Context::Complete()
{
    // Objects registered by these calls wait for the next Complete.
    const size_t count = callOnComplete.size();
    // Goes by index because a completion call may register further objects, and the push_back
    // could move the vector's storage and invalidate an iterator.
    for (size_t i = 0; i < count; ++i)
        callOnComplete[i]->SerializeComplete(*this, phase);
}

// Only DataFormatError becomes a returned error; an exception of another type passes through to
// the caller. Values read before the throw stay in the objects, as nothing is rolled back here.
Error<> Context::RunPass(const std::function<void()>& pass)
{
    try {
        pass();
    } catch (const DataFormatError& e) {
        return Error<>(std::string(e.what()));
    }
    return Error<>::none();
}

// Returns true when the write must be skipped. Callers test it before they ask for a writer, so a
// refused write leaves the stream untouched.
bool Context::RefuseWrite()
{
    if (phase == Phase::Saving) return false;
    Log::Warning("Can't write on a loading context");
    return true;
}

// The counterpart for reading: true means skip. Most Read overloads reset their target before this
// test, so a refused read gives a zero or empty value and not a stale one.
bool Context::RefuseRead()
{
    if (phase == Phase::Loading) return false;
    Log::Warning("Can't read on on a saving context");
    return true;
}

// Each reader works on the shared m_stream, so a new one carries on where the last stopped.
// RequireSource has to come before the first byte is taken.
BinaryReader Context::Reader()
{
    RequireSource();
    return BinaryReader(m_stream);
}

// Reads an element count and checks it against the bytes left before the caller reserves memory or
// loops. `element_size` is the stored size of one element, not its size in memory.
int32_t Context::ReadCount(size_t element_size, std::string_view what)
{
    // Taken before the read, so the error names the place of the count itself.
    const int64_t at = m_stream.Position();
    const int32_t count = Reader().ReadInt32();
    // The count's own four bytes are already consumed here, so Remaining covers the elements
    // alone. With 12 bytes left and 4-byte elements, a count of 3 passes and 4 throws. The product
    // is made in 64 bits, where a 32-bit count times these small sizes cannot overflow.
    if (count < 0 || static_cast<uint64_t>(count) * element_size > static_cast<uint64_t>(m_stream.Remaining()))
        throw DataFormatError("The " + std::string(what) + " at offset " + std::to_string(at) + " announces "
            + std::to_string(count) + " element(s), which the remaining " + std::to_string(m_stream.Remaining())
            + " byte(s) cannot hold");
    return count;
}

// Takes part in both phases. Only the pointer is kept, so the object must outlive the Complete
// call that uses it; objects without ISerializeCompleted are passed over.
void Context::Register(Serializable& v)
{
    if (auto* completed = dynamic_cast<ISerializeCompleted*>(&v)) callOnComplete.push_back(completed);
}

// ---- Serialize: one call for both directions ------------------------------------------------------------

#define VESKO_SERIALIZE_BY_PHASE(Type)                                                                                 \
    Context& Context::Serialize(Type& v)                                                                               \
    {                                                                                                                  \
        if (phase == Phase::Saving)                                                                                    \
            Write(v);                                                                                                  \
        else                                                                                                           \
            Read(v);                                                                                                   \
        return *this;                                                                                                  \
    }

// A type added here needs a Write and a Read that agree byte for byte, as nothing in the stream
// would reveal a mismatch. The vectors reach Write as spans.
VESKO_SERIALIZE_BY_PHASE(uint8_t)
VESKO_SERIALIZE_BY_PHASE(int16_t)
VESKO_SERIALIZE_BY_PHASE(int32_t)
VESKO_SERIALIZE_BY_PHASE(int64_t)
VESKO_SERIALIZE_BY_PHASE(uint64_t)
VESKO_SERIALIZE_BY_PHASE(float)
VESKO_SERIALIZE_BY_PHASE(std::string)
VESKO_SERIALIZE_BY_PHASE(bool)
VESKO_SERIALIZE_BY_PHASE(eng::Vector2)
VESKO_SERIALIZE_BY_PHASE(eng::Vector3)
VESKO_SERIALIZE_BY_PHASE(eng::Color)
VESKO_SERIALIZE_BY_PHASE(std::vector<uint8_t>)
VESKO_SERIALIZE_BY_PHASE(std::vector<int16_t>)
VESKO_SERIALIZE_BY_PHASE(std::vector<int32_t>)
VESKO_SERIALIZE_BY_PHASE(std::vector<float>)
VESKO_SERIALIZE_BY_PHASE(DateTime)
VESKO_SERIALIZE_BY_PHASE(TimeSpan)
VESKO_SERIALIZE_BY_PHASE(Guid)

#undef VESKO_SERIALIZE_BY_PHASE

Context& Context::Serialize(std::optional<std::string>& v)
{
    if (phase == Phase::Saving) {
        // The stored form is a plain text with no presence flag, so absence cannot be expressed.
        // An empty text is fine, and loading always leaves a value in `v`.
        if (!v) throw DataFormatError("Cannot save an absent text");
        Write(*v);
    } else {
        std::string text;
        Read(text);
        v = std::move(text);
    }
    return *this;
}

Context& Context::Serialize(Serializable& v)
{
    // Registering comes before the object's own members are serialized, so an outer object is
    // completed ahead of the objects nested in it.
    Register(v);
    v.Serialize(*this, phase);
    return *this;
}

// Stores a bool for presence, followed by the object only when there is one.
Context& Context::SerializeNullable(Serializable* v)
{
    if (phase == Phase::Saving) {
        Write(v != nullptr);
        if (v) Serialize(*v);
        return *this;
    }
    // When the flag is false, `v` is left exactly as it was, not reset; a caller that needs to
    // know about the absence must find out another way.
    if (!ReadBool()) return *this;
    // The object's bytes follow the flag and their length is not stored, so they could not be
    // skipped to reach the next value.
    if (!v) throw DataFormatError("A saved optional object is present but there is no object to read it into");
    Serialize(*v);
    return *this;
}

// Stores the same bytes as Serialize on a float vector, but loading appends to the vector where
// Serialize replaces its content.
Context& Context::SerializeList(std::vector<float>& v)
{
    if (phase == Phase::Saving)
        WriteList(v);
    else
        ReadList(v);
    return *this;
}

Context& Context::SerializeList(std::vector<eng::Vector2>& v)
{
    if (phase == Phase::Saving)
        WriteList(v);
    else
        ReadList(v);
    return *this;
}

// Has two stored forms, chosen by `version`: above V38 the whole object is one JSON text; up to
// and including V38 its fields follow one another as bare values in the order of `fields`.
Context& Context::SerializeByFields(eng::Fields& fields)
{
    if (version > SerializationVersion::V38) {
        if (phase == Phase::Saving) {
            Write(eng::FieldsToJsonText(fields));
            return *this;
        }
        // Kept from before the text is read, so the error points to where the JSON begins and not
        // to where it ends.
        const int64_t at = m_stream.Position();
        const std::string text = ReadString();
        const eng::IoResult read = eng::FieldsFromJsonText(fields, text);
        if (read.HasError())
            throw DataFormatError(
                "Object stored as JSON at offset " + std::to_string(at) + " could not be read: " + read.ErrorText());
        return *this;
    }
    for (eng::FieldEntry& field : fields) {
        // A field that does not belong to this version takes no bytes, so it must be skipped in
        // both phases or the fields after it would be read from the wrong place.
        if (!field.StoredInVersion(VersionNumber(version))) continue;
        switch (field.Type()) {
        case eng::FieldType::Int32:
            Serialize(field.Value<int32_t>());
            break;
        case eng::FieldType::Float:
            Serialize(field.Value<float>());
            break;
        case eng::FieldType::Bool:
            Serialize(field.Value<bool>());
            break;
        default:
            // Other types move no bytes in either phase. The message appears only on loading, and
            // only for a field that carries a version bound.
            if (phase == Phase::Loading && (field.SinceVersion() != 0 || field.UntilVersion()))
                Log::Error("Unable to Serialize value \"{0}\". Field type \"{1}\" is not supported", field.Name(),
                    field.TypeName());
            break;
        }
    }
    return *this;
}

// ---- Write ------------------------------------------------------------------------------------------------

void Context::Write(uint8_t v)
{
    if (!RefuseWrite()) Writer().WriteByte(v);
}

void Context::Write(int16_t v)
{
    if (!RefuseWrite()) Writer().WriteInt16(v);
}

void Context::Write(int32_t v)
{
    if (!RefuseWrite()) Writer().WriteInt32(v);
}

void Context::Write(int64_t v)
{
    if (!RefuseWrite()) Writer().WriteInt64(v);
}

void Context::Write(uint64_t v)
{
    if (!RefuseWrite()) Writer().WriteUInt64(v);
}

void Context::Write(float v)
{
    if (!RefuseWrite()) Writer().WriteFloat(v);
}

void Context::Write(std::string_view v)
{
    if (!RefuseWrite()) Writer().WriteString(v);
}

void Context::Write(bool v)
{
    if (!RefuseWrite()) Writer().WriteBool(v);
}

// Two floats without a count, x before y; Read takes them back in the same order.
void Context::Write(eng::Vector2 v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
}

void Context::Write(eng::Vector3 v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.z);
}

void Context::Write(eng::Color v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteFloat(v.r);
    w.WriteFloat(v.g);
    w.WriteFloat(v.b);
    w.WriteFloat(v.a);
}

// Goes through Serialize, not straight to the object, so that the object is also registered for
// Complete.
void Context::Write(Serializable& v)
{
    if (!RefuseWrite()) Serialize(v);
}

// Hands over to the float span overload, so the two share one layout: a 32-bit count, then the
// floats.
void Context::WriteList(std::span<const float> v)
{
    Write(v);
}

// The count is of vectors, not floats: three vectors store the number 3 and then six floats, 28
// bytes in all.
void Context::WriteList(std::span<const eng::Vector2> v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteInt32(static_cast<int32_t>(v.size()));
    for (const eng::Vector2& p : v) {
        w.WriteFloat(p.x);
        w.WriteFloat(p.y);
    }
}

void Context::Write(std::span<const uint8_t> v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteInt32(static_cast<int32_t>(v.size()));
    w.WriteBytes(v);
}

void Context::Write(std::span<const int16_t> v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteInt32(static_cast<int32_t>(v.size()));
    for (int16_t x : v)
        w.WriteInt16(x);
}

void Context::Write(std::span<const int32_t> v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteInt32(static_cast<int32_t>(v.size()));
    for (int32_t x : v)
        w.WriteInt32(x);
}

void Context::Write(std::span<const float> v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    w.WriteInt32(static_cast<int32_t>(v.size()));
    for (float x : v)
        w.WriteFloat(x);
}

// Stores the bare tick count; the range is checked on reading, not here.
void Context::Write(DateTime v)
{
    if (!RefuseWrite()) Writer().WriteInt64(v.ticks);
}

void Context::Write(TimeSpan v)
{
    if (!RefuseWrite()) Writer().WriteInt64(v.ticks);
}

void Context::Write(const Guid& v)
{
    if (RefuseWrite()) return;
    BinaryWriter w = Writer();
    // The length is fixed but still written, which gives a GUID the layout of a 16-byte array: 4
    // bytes of length and 16 of data. Read insists on this number.
    w.WriteInt32(16);
    const std::array<uint8_t, 16> saved = v.ToSavedBytes();
    w.WriteBytes(saved);
}

// ---- Read -------------------------------------------------------------------------------------------------

void Context::Read(uint8_t& v)
{
    // Set before the phase test and the read, so `v` is zero both after a refusal and when the
    // read throws.
    v = 0;
    if (!RefuseRead()) v = Reader().ReadByte();
}

void Context::Read(int16_t& v)
{
    v = 0;
    if (!RefuseRead()) v = Reader().ReadInt16();
}

void Context::Read(int32_t& v)
{
    v = 0;
    if (!RefuseRead()) v = Reader().ReadInt32();
}

void Context::Read(int64_t& v)
{
    v = 0;
    if (!RefuseRead()) v = Reader().ReadInt64();
}

void Context::Read(uint64_t& v)
{
    v = 0;
    if (!RefuseRead()) v = Reader().ReadUInt64();
}

void Context::Read(float& v)
{
    v = 0.0f;
    if (!RefuseRead()) v = Reader().ReadFloat();
}

void Context::Read(std::string& v)
{
    v.clear();
    if (!RefuseRead()) v = Reader().ReadString();
}

void Context::Read(bool& v)
{
    v = false;
    if (!RefuseRead()) v = Reader().ReadBool();
}

void Context::Read(eng::Vector2& v)
{
    v = {};
    if (RefuseRead()) return;
    BinaryReader r = Reader();
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
}

void Context::Read(eng::Vector3& v)
{
    v = {};
    if (RefuseRead()) return;
    BinaryReader r = Reader();
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    v.z = r.ReadFloat();
}

void Context::Read(eng::Color& v)
{
    // Alpha is cleared as well, so a refused read gives zero in all four components.
    v = { 0.0f, 0.0f, 0.0f, 0.0f };
    if (RefuseRead()) return;
    BinaryReader r = Reader();
    v.r = r.ReadFloat();
    v.g = r.ReadFloat();
    v.b = r.ReadFloat();
    v.a = r.ReadFloat();
}

void Context::Read(Serializable& v)
{
    if (!RefuseRead()) Serialize(v);
}

// Does not clear `v`: loaded elements go after those already there, and a refused read leaves the
// vector alone.
void Context::ReadList(std::vector<float>& v)
{
    if (RefuseRead()) return;
    const int32_t count = ReadCount(4, "list of floats");
    BinaryReader r = Reader();
    for (int32_t i = 0; i < count; ++i)
        v.push_back(r.ReadFloat());
}

void Context::ReadList(std::vector<eng::Vector2>& v)
{
    if (RefuseRead()) return;
    // Each element is two stored floats, hence 8 bytes; with 20 bytes left, a count of 2 passes
    // and 3 throws.
    const int32_t count = ReadCount(8, "list of 2D vectors");
    BinaryReader r = Reader();
    for (int32_t i = 0; i < count; ++i) {
        eng::Vector2 p;
        p.x = r.ReadFloat();
        p.y = r.ReadFloat();
        v.push_back(p);
    }
}

void Context::Read(std::vector<uint8_t>& v)
{
    v.clear();
    if (RefuseRead()) return;
    // A byte array cut short by the end of the data loads as the bytes that are there.
    const int32_t count = Reader().ReadInt32();
    // The reader has already moved past the 4-byte length, so subtracting 4 gives its own offset:
    // at position 104 the message says 100.
    if (count < 0)
        throw DataFormatError("Byte array at offset " + std::to_string(m_stream.Position() - 4)
            + " announces a negative length " + std::to_string(count));
    // ReadCount is not used here because it would throw on a length beyond the end; a length of 10
    // with 6 bytes left gives 6 bytes.
    v = Reader().ReadBytesUpTo(static_cast<size_t>(count));
}

void Context::Read(std::vector<int16_t>& v)
{
    v.clear();
    if (RefuseRead()) return;
    const int32_t count = ReadCount(2, "array of 16-bit integers");
    BinaryReader r = Reader();
    // Reserving is reasonable only after ReadCount: a damaged count has thrown by now and cannot
    // ask for memory far beyond the size of the data.
    v.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        v.push_back(r.ReadInt16());
}

void Context::Read(std::vector<int32_t>& v)
{
    v.clear();
    if (RefuseRead()) return;
    const int32_t count = ReadCount(4, "array of 32-bit integers");
    BinaryReader r = Reader();
    v.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        v.push_back(r.ReadInt32());
}

void Context::Read(std::vector<float>& v)
{
    v.clear();
    if (RefuseRead()) return;
    const int32_t count = ReadCount(4, "array of floats");
    BinaryReader r = Reader();
    v.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        v.push_back(r.ReadFloat());
}

// Ticks go into `v` only once they lie within MinTicks and MaxTicks, both included; after a throw
// `v` keeps its default value.
void Context::Read(DateTime& v)
{
    v = {};
    if (RefuseRead()) return;
    const int64_t at = m_stream.Position();
    const int64_t ticks = Reader().ReadInt64();
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw DataFormatError(
            "Date-time at offset " + std::to_string(at) + " holds " + std::to_string(ticks) + " ticks, out of range");
    v.ticks = ticks;
}

void Context::Read(TimeSpan& v)
{
    v = {};
    // Unlike a date-time, a time span may hold any 64-bit tick count, negative ones included, so
    // there is no range to check.
    if (!RefuseRead()) v.ticks = Reader().ReadInt64();
}

void Context::Read(Guid& v)
{
    v = {};
    if (RefuseRead()) return;
    const int64_t at = m_stream.Position();
    BinaryReader r = Reader();
    const int32_t count = r.ReadInt32();
    // Checked before the data is touched, as another length means that these bytes are not a GUID
    // or that an earlier read went out of step.
    if (count != 16)
        throw DataFormatError(
            "GUID at offset " + std::to_string(at) + " announces " + std::to_string(count) + " bytes instead of 16");
    std::array<uint8_t, 16> saved {};
    // Reads from the stream directly, continuing where `r` stopped after the length. The array has
    // a fixed size, so a short read cannot be accepted as it is for byte arrays.
    m_stream.ReadExactly(saved, "a GUID");
    v = Guid::FromSavedBytes(saved);
}

// ---- Read shortcuts ---------------------------------------------------------------------------------------

int32_t Context::ReadByte()
{
    // The shortcuts go through Read, so they share its checks: on a saving context they log the
    // warning and return the zero or empty value. The byte is widened to 0 to 255.
    uint8_t v = 0;
    Read(v);
    return v;
}

int32_t Context::ReadShort()
{
    int16_t v = 0;
    Read(v);
    // Widening keeps the sign, so a stored -1 comes back as -1 and not as 65535.
    return v;
}

int32_t Context::ReadInt()
{
    int32_t v = 0;
    Read(v);
    return v;
}

uint64_t Context::ReadUlong()
{
    uint64_t v = 0;
    Read(v);
    return v;
}

float Context::ReadFloat()
{
    float v = 0.0f;
    Read(v);
    return v;
}

std::string Context::ReadString()
{
    std::string v;
    Read(v);
    return v;
}

bool Context::ReadBool()
{
    bool v = false;
    Read(v);
    return v;
}

eng::Vector2 Context::ReadVector2()
{
    eng::Vector2 v;
    Read(v);
    return v;
}

eng::Vector3 Context::ReadVector3()
{
    eng::Vector3 v;
    Read(v);
    return v;
}

eng::Color Context::ReadColor()
{
    eng::Color v;
    Read(v);
    return v;
}

DateTime Context::ReadDateTime()
{
    DateTime v;
    Read(v);
    return v;
}

TimeSpan Context::ReadTimeSpan()
{
    TimeSpan v;
    Read(v);
    return v;
}

Guid Context::ReadGuid()
{
    Guid v;
    Read(v);
    return v;
}

// ---- Enumerations -----------------------------------------------------------------------------------------

std::optional<int64_t> Context::ParseEnumNumber(std::string_view text)
{
    // Blanks around the number and a leading plus sign are accepted, as the stored texts were never trimmed.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // Only spaces are removed; a tab or a line break stays and makes the parse fail below.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so the plus is dropped by hand: " +12 " becomes
    // "12".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12x" stops at the x and gives nothing, as do an empty
    // text and a value that does not fit 64 bits. The result is not compared with the members of
    // an enumeration.
    if (text.empty() || ec != std::errc {} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only reports the text; it neither throws nor picks a replacement value.
void Context::LogUnparsedEnum(std::string_view text)
{
    Log::Error("Cannot parse enum value '{0}' into enum instance.", std::string(text));
}

} // namespace korvun::engine
