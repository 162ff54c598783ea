#include "foundation/data/NrbfRecord.h"

#include "foundation/data/BinaryStream.h"

#include <optional>
#include <string>

namespace korvun::engine::nrbf {

namespace {

enum RecordType : uint8_t {
    SerializedStreamHeader = 0,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

constexpr uint8_t BinaryTypePrimitive = 0;
constexpr uint8_t PrimitiveUInt32 = 15;
constexpr int32_t RootObjectId = 1;
constexpr int32_t LibraryId = 2;

DataFormatError NotAStateRecord(std::string_view why)
{
    return DataFormatError("Binary value record is not a generator state record: " + std::string(why));
}

} // namespace

void WriteUInt32Record(MemoryStream& stream, std::string_view library_name, std::string_view class_name,
    std::string_view member_name, uint32_t value)
{
    BinaryWriter w(stream);
    w.WriteByte(SerializedStreamHeader);
    w.WriteInt32(RootObjectId);
    w.WriteInt32(-1); // header id
    w.WriteInt32(1); // major version
    w.WriteInt32(0); // minor version

    w.WriteByte(BinaryLibrary);
    w.WriteInt32(LibraryId);
    w.WriteString(library_name);

    w.WriteByte(ClassWithMembersAndTypes);
    w.WriteInt32(RootObjectId);
    w.WriteString(class_name);
    w.WriteInt32(1); // member count
    w.WriteString(member_name);
    w.WriteByte(BinaryTypePrimitive);
    w.WriteByte(PrimitiveUInt32);
    w.WriteInt32(LibraryId);
    w.WriteUInt32(value);

    w.WriteByte(MessageEnd);
}

uint32_t ReadUInt32Record(MemoryStream& stream, std::string_view member_name)
{
    BinaryReader r(stream);
    if (r.ReadByte() != SerializedStreamHeader) throw NotAStateRecord("missing serialization header");
    r.ReadInt32(); // root id
    r.ReadInt32(); // header id
    const int32_t major = r.ReadInt32();
    const int32_t minor = r.ReadInt32();
    if (major != 1 || minor != 0)
        throw NotAStateRecord("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

    std::optional<uint32_t> value;
    for (;;) {
        const uint8_t record = r.ReadByte();
        if (record == MessageEnd) break;
        if (record == BinaryLibrary) {
            r.ReadInt32();
            r.ReadString();
            continue;
        }
        if (record != ClassWithMembersAndTypes && record != SystemClassWithMembersAndTypes)
            throw NotAStateRecord("unexpected record type " + std::to_string(record));
        if (value) throw NotAStateRecord("more than one object");
        r.ReadInt32(); // object id
        r.ReadString(); // class name
        const int32_t members = r.ReadInt32();
        if (members != 1) throw NotAStateRecord(std::to_string(members) + " members instead of one");
        const std::string name = r.ReadString();
        if (name != member_name)
            throw NotAStateRecord("member '" + name + "' instead of '" + std::string(member_name) + "'");
        if (r.ReadByte() != BinaryTypePrimitive || r.ReadByte() != PrimitiveUInt32)
            throw NotAStateRecord("member '" + name + "' is not an unsigned 32-bit integer");
        if (record == ClassWithMembersAndTypes) r.ReadInt32(); // library id
        value = r.ReadUInt32();
    }
    if (!value) throw NotAStateRecord("no object");
    return *value;
}

} // namespace korvun::engine::nrbf
