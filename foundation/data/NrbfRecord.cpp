/*
 * Writes and reads .NET binary serialization records in two ways. A small pair of functions
 * handles one object with a single unsigned 32-bit member, and a general reader turns a stream
 * into a graph that the dictionary functions query. The general reader walks records recursively
 * and files objects and texts by id, but leaves references unresolved until a caller looks them
 * up, so a record may name an object defined later. Dictionary writing hands out ids in sequence
 * and writes referenced objects after the record that names them. Input that breaks the expected
 * layout ends in a DataFormatError.
 */
#include "foundation/data/NrbfRecord.h"

#include "foundation/data/BinaryStream.h"

#include <bit>
#include <optional>
#include <string>

namespace korvun::engine::nrbf {

namespace {

// The byte that opens a record. These are wire values, so renumbering one changes the format.
// ReadRecord has no case for SerializedStreamHeader or MessageEnd, so either one in the place of a
// member or an element is refused; MessageEnd counts only between top-level records.
enum RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member or an array element is stored. Primitive means bare value bytes with no record byte
// before them; the other kinds are stored as complete records. Some kinds also carry extra type
// information, which ReadMemberTypes has to consume even where it is not kept.
enum BinaryType : uint8_t {
    BinaryTypePrimitive = 0,
    BinaryTypeString = 1,
    BinaryTypeObject = 2,
    BinaryTypeSystemClass = 3,
    BinaryTypeClass = 4,
    BinaryTypeObjectArray = 5,
    BinaryTypeStringArray = 6,
    BinaryTypePrimitiveArray = 7,
};

// The encoding of a bare value, again as wire numbers. The numbering has a gap at 4, so the
// explicit values must stay. A type without a case in ReadPrimitive, such as PrimitiveChar, is
// refused.
enum PrimitiveType : uint8_t {
    PrimitiveBoolean = 1,
    PrimitiveByte = 2,
    PrimitiveChar = 3,
    PrimitiveDecimal = 5,
    PrimitiveDouble = 6,
    PrimitiveInt16 = 7,
    PrimitiveInt32 = 8,
    PrimitiveInt64 = 9,
    PrimitiveSByte = 10,
    PrimitiveSingle = 11,
    PrimitiveTimeSpan = 12,
    PrimitiveDateTime = 13,
    PrimitiveUInt16 = 14,
    PrimitiveUInt32 = 15,
    PrimitiveUInt64 = 16,
    PrimitiveNull = 17,
    PrimitiveString = 18,
};
// WriteDictionaryRecord starts its id counter here and takes the library id second, so its root
// and library get the same ids, 1 and 2, as in WriteUInt32Record.
constexpr int32_t RootObjectId = 1;
constexpr int32_t LibraryId = 2;

// Builds the exception and leaves the throw to the caller, so the end of the control flow stays
// visible at each check.
DataFormatError NotAStateRecord(std::string_view why)
{
    return DataFormatError("Binary value record is not a generator state record: " + std::string(why));
}

} // namespace

// Writes the layout that ReadUInt32Record expects: header, library, one class record with one
// typed member, end mark. The library record precedes the class record that refers to it by id.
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
    // The order is fixed: the binary type, the primitive type, the library id, and only then the
    // value. The value needs no record byte because its type has just been declared.
    w.WriteByte(BinaryTypePrimitive);
    w.WriteByte(PrimitiveUInt32);
    w.WriteInt32(LibraryId);
    w.WriteUInt32(value);

    w.WriteByte(MessageEnd);
}

// A strict counterpart of WriteUInt32Record that builds no graph. It checks the version, the
// number of objects, and the member's name and type; the library and class names are read only to
// move past them, so a record with another class name is accepted.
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

    // Optional rather than a plain number, so that a stored 0 can be told from a stream without an
    // object, and a second object can be noticed.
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
        // A system class record has no library id. Reading one regardless would take the four
        // bytes of the value itself.
        if (record == ClassWithMembersAndTypes) r.ReadInt32(); // library id
        value = r.ReadUInt32();
    }
    if (!value) throw NotAStateRecord("no object");
    return *value;
}

// Returns the first member with this name, or null if there is none. The pointer leads into this
// object's values and lasts only as long as they are unchanged. Arrays built by GraphReader have
// values but no member names, so for them the result is null.
const Value* Object::Member(std::string_view name) const
{
    for (size_t i = 0; i < memberNames.size() && i < values.size(); ++i)
        if (memberNames[i] == name) return &values[i];
    return nullptr;
}

// Follows a reference to its object. Lookup happens after the whole stream has been read, so it
// does not matter whether the object came before or after the reference. The result lives inside
// the graph, which must outlive it.
const Object& Graph::Get(const Value& reference, std::string_view what) const
{
    if (reference.kind != Value::Kind::Reference) throw DataFormatError(std::string(what) + " is not an object");
    const auto found = objects.find(static_cast<int32_t>(reference.integer));
    if (found == objects.end())
        throw DataFormatError(std::string(what) + " names object " + std::to_string(reference.integer)
            + ", which the stream does not hold");
    return found->second;
}

// Accepts both forms a text can take: held in the value itself, or named by reference when the
// stream stored it elsewhere. The result points into the value or into the graph, so both must
// outlive it.
const std::string& Graph::Text(const Value& value, std::string_view what) const
{
    if (value.kind == Value::Kind::Text) return value.text;
    // An id that is unknown, or that belongs to an object instead of a text, falls through to the
    // same error as a value of the wrong kind.
    if (value.kind == Value::Kind::Reference) {
        const auto found = texts.find(static_cast<int32_t>(value.integer));
        if (found != texts.end()) return found->second;
    }
    throw DataFormatError(std::string(what) + " is not a text");
}

namespace {

/// What a class record says of its members, kept by object id for the records that reuse it.
struct ClassLayout {
    std::string name;
    std::vector<std::string> members;
    // False for class records that list only member names. Every member is then read as a complete
    // record, because nothing declares a bare primitive.
    bool typed = false;
    // Parallel to members, as is primitiveTypes: index i describes member i in all three.
    std::vector<uint8_t> binaryTypes;
    std::vector<uint8_t> primitiveTypes; ///< For members of binary type Primitive.
};

/// Reads the records of one stream into a graph. Records read inside members nest; the depth and the number
/// of elements are capped.
class GraphReader {
public:
    explicit GraphReader(MemoryStream& stream)
        : m_stream(stream)
        , r(stream)
    {
    }

    // Meant for one call per reader, since the finished graph is moved out at the end. Top-level
    // records start at depth 0, and their returned values are dropped because ReadRecord has
    // already filed the objects and texts by id.
    Graph Read()
    {
        if (r.ReadByte() != SerializedStreamHeader) throw DataFormatError("Binary record: no serialization header");
        m_graph.root = r.ReadInt32();
        r.ReadInt32(); // header id
        const int32_t major = r.ReadInt32();
        const int32_t minor = r.ReadInt32();
        if (major != 1 || minor != 0)
            throw DataFormatError(
                "Binary record: unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            const uint8_t record = r.ReadByte();
            if (record == MessageEnd) break;
            if (record == BinaryLibrary) {
                r.ReadInt32();
                r.ReadString();
                continue;
            }
            const Value value = ReadRecord(record, 0);
            // A run of nulls needs array slots to fill. A single ObjectNull leaves m_nulls at 0
            // and passes.
            if (value.kind == Value::Kind::Null && m_nulls > 0)
                throw DataFormatError("Binary record: a run of nulls outside an array");
        }
        // Checked only after the end mark, because the header names the root before any record has
        // defined it. The root may be a text as well as an object or an array.
        if (!m_graph.objects.contains(m_graph.root) && !m_graph.texts.contains(m_graph.root))
            throw DataFormatError("Binary record: the root object " + std::to_string(m_graph.root) + " is missing");
        return std::move(m_graph);
    }

private:
    // The offset is the position after the bytes already consumed, so it lies just past the item
    // complained about. Being noreturn lets value-returning functions end a branch with this call.
    [[noreturn]] void Refuse(const std::string& why) const
    {
        throw DataFormatError("Binary record at offset " + std::to_string(m_stream.Position()) + ": " + why);
    }

    /// A count read from the stream, checked against the bytes left (every item takes at least one byte).
    int32_t Count(std::string_view what)
    {
        const int32_t count = r.ReadInt32();
        if (count < 0) Refuse(std::string(what) + " is negative");
        // Stops an absurd count before anything is sized or looped by it: a count of 1000 with 40
        // bytes left is refused here. A count that passes is also charged to the total for the
        // whole stream.
        if (count > m_stream.Remaining()) Refuse(std::string(what) + " is larger than the bytes left");
        Spend(count);
        return count;
    }

    // Adds to a running total over the whole stream, so many modest arrays reach the cap just as
    // one large array does. The 64-bit sum cannot wrap, because the total is checked after every
    // addition and the callers add 32-bit counts or member list sizes.
    void Spend(int64_t elements)
    {
        m_elements += elements;
        if (m_elements > Graph::MAX_ELEMENTS) Refuse("more elements than a record may hold");
    }

    // Objects and texts share one id space. If an id were in both maps, or defined twice, a
    // reference to it would be ambiguous.
    void Define(int32_t id)
    {
        if (m_graph.objects.contains(id) || m_graph.texts.contains(id))
            Refuse("object " + std::to_string(id) + " is defined twice");
    }

    // Booleans, integers and references all keep their payload in the integer field; only the kind
    // tells them apart.
    static Value Of(Value::Kind kind, int64_t integer)
    {
        Value value;
        value.kind = kind;
        value.integer = integer;
        return value;
    }
    static Value Real(double real)
    {
        Value value;
        value.kind = Value::Kind::Real;
        value.real = real;
        return value;
    }

    // Expects the type byte to have been read already, either just before the value or earlier as
    // part of a class layout. Integer widths collapse into one 64-bit kind and both float widths
    // into one real kind, so callers check the kind and not the stored width.
    Value ReadPrimitive(uint8_t type)
    {
        using Kind = Value::Kind;
        switch (type) {
        case PrimitiveBoolean:
            return Of(Kind::Boolean, r.ReadByte() != 0 ? 1 : 0);
        case PrimitiveByte:
            return Of(Kind::Integer, r.ReadByte());
        case PrimitiveSByte:
            // The cast restores the sign: byte 0xFF becomes -1, where the plain byte case gives
            // 255.
            return Of(Kind::Integer, static_cast<int8_t>(r.ReadByte()));
        case PrimitiveInt16:
            return Of(Kind::Integer, r.ReadInt16());
        case PrimitiveUInt16:
            // The reverse adjustment: bytes FF FF arrive as -1, and the cast turns them into 65535
            // before widening.
            return Of(Kind::Integer, static_cast<uint16_t>(r.ReadInt16()));
        case PrimitiveInt32:
            return Of(Kind::Integer, r.ReadInt32());
        case PrimitiveUInt32:
            return Of(Kind::Integer, r.ReadUInt32());
        case PrimitiveInt64:
        case PrimitiveTimeSpan:
        case PrimitiveDateTime:
            // Time spans and dates stay as their raw 64 bits; nothing here interprets them.
            return Of(Kind::Integer, r.ReadInt64());
        case PrimitiveUInt64: {
            const uint64_t number = r.ReadUInt64();
            // Value holds a signed 64-bit integer, so anything above INT64_MAX would turn negative
            // in the cast.
            if (number > static_cast<uint64_t>(INT64_MAX)) Refuse("an unsigned 64-bit value too large to keep");
            return Of(Kind::Integer, static_cast<int64_t>(number));
        }
        case PrimitiveSingle:
            return Real(r.ReadFloat());
        case PrimitiveDouble:
            return Real(std::bit_cast<double>(r.ReadUInt64()));
        case PrimitiveDecimal:
        // Decimals are stored as text in this format and stay text here, so ReadDoubleDictionary
        // does not accept them as real numbers.
        case PrimitiveString: {
            Value text;
            text.kind = Kind::Text;
            text.text = r.ReadString();
            return text;
        }
        case PrimitiveNull:
            return Value {};
        default:
            Refuse("primitive type " + std::to_string(type) + " is not one this game reads");
        }
    }

    // The type bytes of all members come first, followed by the extra information in member order,
    // hence two loops. For a dictionary with no pairs, WriteDictionaryRecord produces the type
    // bytes 0, 3, 0 and then 8, the comparer's class name, and 8. Interleaving the two steps would
    // misread everything after the first byte.
    void ReadMemberTypes(ClassLayout& layout)
    {
        layout.typed = true;
        layout.binaryTypes.resize(layout.members.size());
        layout.primitiveTypes.assign(layout.members.size(), 0);
        for (uint8_t& type : layout.binaryTypes)
            type = r.ReadByte();
        for (size_t i = 0; i < layout.members.size(); ++i) {
            switch (layout.binaryTypes[i]) {
            case BinaryTypePrimitive:
            case BinaryTypePrimitiveArray:
                layout.primitiveTypes[i] = r.ReadByte();
                break;
            case BinaryTypeSystemClass:
                // Read only to move past the name; the object's own record states its class again.
                r.ReadString();
                break;
            case BinaryTypeClass:
                r.ReadString();
                r.ReadInt32(); // library id
                break;
            case BinaryTypeString:
            case BinaryTypeObject:
            case BinaryTypeObjectArray:
            case BinaryTypeStringArray:
                break;
            default:
                Refuse("member type " + std::to_string(layout.binaryTypes[i]) + " is not one of the format");
            }
        }
    }

    /// One record in a member's or an element's place (a library record before it is passed over).
    Value ReadValue(int depth) { return ReadRecord(r.ReadByte(), depth); }

    // Called once the class information has been consumed, with the stream at the first member
    // value. The finished object is filed in the graph and only a reference is returned, so nested
    // objects end up side by side by id instead of inside each other.
    Value ReadMembers(int32_t id, const ClassLayout& layout, int depth)
    {
        Define(id);
        // Stored before the members are read, so that an object nested in this one can already
        // reuse the layout through ClassWithId, as the nodes of a linked list would.
        m_layouts[id] = layout;
        Object object;
        object.className = layout.name;
        object.memberNames = layout.members;
        for (size_t i = 0; i < layout.members.size(); ++i) {
            // A declared primitive has no record byte. Sending it through ReadValue would take its
            // first byte for a record type.
            if (layout.typed && layout.binaryTypes[i] == BinaryTypePrimitive) {
                object.values.push_back(ReadPrimitive(layout.primitiveTypes[i]));
                continue;
            }
            Value value = ReadValue(depth + 1);
            // A member is a single slot, so it can hold one null but not a run of them.
            if (m_nulls > 0) Refuse("a run of nulls in the place of member '" + layout.members[i] + "'");
            object.values.push_back(std::move(value));
        }
        m_graph.objects[id] = std::move(object);
        return Reference(id);
    }

    static Value Reference(int32_t id) { return Of(Value::Kind::Reference, id); }

    // Hands the object id back through the parameter. The member count passes through Count, so
    // the names are charged to the element total here, and the caller need not charge them again.
    ClassLayout ReadClassInfo(int32_t& id)
    {
        id = r.ReadInt32();
        ClassLayout layout;
        layout.name = r.ReadString();
        const int32_t members = Count("the member count");
        for (int32_t i = 0; i < members; ++i)
            layout.members.push_back(r.ReadString());
        return layout;
    }

    // With a primitive type, the elements are bare values one after another; without one, each
    // step reads a record. The length must already have passed Count.
    Value ReadElements(int32_t id, int32_t length, std::optional<uint8_t> primitive, int depth)
    {
        Define(id);
        Object array;
        array.array = true;
        // A placeholder that marks the id as taken while the elements are read, so an element that
        // defines the same id is refused by Define. The finished array replaces it after the loop.
        m_graph.objects[id] = Object {};
        // Driven by the number of slots filled, not by records read, because one record can fill
        // several. For length 5, a text, a run of three nulls and another text take the size
        // through 1, 4 and 5.
        while (static_cast<int32_t>(array.values.size()) < length) {
            if (primitive) {
                array.values.push_back(ReadPrimitive(*primitive));
                continue;
            }
            Value value = ReadValue(depth + 1);
            if (m_nulls > 0) {
                // The run may fill the remaining slots exactly but not pass them: with length 5
                // and 2 slots filled, 3 nulls fit and 4 are refused.
                if (m_nulls > length - static_cast<int64_t>(array.values.size()))
                    Refuse("a run of nulls longer than the array");
                array.values.insert(array.values.end(), static_cast<size_t>(m_nulls), Value {});
                // Without the reset, the next ordinary element would be taken for another run of
                // nulls.
                m_nulls = 0;
                continue;
            }
            array.values.push_back(std::move(value));
        }
        m_graph.objects[id] = std::move(array);
        return Reference(id);
    }

    // The record byte has been consumed by the caller. Class and array records are filed in the
    // graph and return a reference; a text is filed as well but returned directly. A run of nulls
    // returns a null value and leaves its length in m_nulls, which the caller must examine at
    // once.
    Value ReadRecord(uint8_t record, int depth)
    {
        // A record at exactly MAX_DEPTH is still read. Members and array elements are one level
        // deeper than their owner.
        if (depth > Graph::MAX_DEPTH) Refuse("records nested deeper than " + std::to_string(Graph::MAX_DEPTH));
        switch (record) {
        case ClassWithId: {
            const int32_t id = r.ReadInt32();
            const int32_t metadata = r.ReadInt32();
            const auto found = m_layouts.find(metadata);
            if (found == m_layouts.end()) Refuse("object " + std::to_string(metadata) + " gives no class to reuse");
            const ClassLayout layout = found->second;
            // This record has no member count of its own and so never passes through Count.
            // Charging the reused layout here keeps a long list of small repeated objects under
            // the same element cap.
            Spend(static_cast<int64_t>(layout.members.size()));
            return ReadMembers(id, layout, depth);
        }
        case SystemClassWithMembers:
        case ClassWithMembers: {
            int32_t id = 0;
            ClassLayout layout = ReadClassInfo(id);
            // Only the non-system form has a library id, and it sits between the class information
            // and the first member value.
            if (record == ClassWithMembers) r.ReadInt32(); // library id
            return ReadMembers(id, layout, depth);
        }
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes: {
            int32_t id = 0;
            ClassLayout layout = ReadClassInfo(id);
            ReadMemberTypes(layout);
            if (record == ClassWithMembersAndTypes) r.ReadInt32(); // library id
            return ReadMembers(id, layout, depth);
        }
        case BinaryObjectString: {
            const int32_t id = r.ReadInt32();
            Define(id);
            Value value;
            value.kind = Value::Kind::Text;
            value.text = r.ReadString();
            // Filed as well as returned, because a later MemberReference may name this text by id
            // and Graph::Text then looks for it here.
            m_graph.texts[id] = value.text;
            return value;
        }
        case BinaryArray: {
            const int32_t id = r.ReadInt32();
            const uint8_t shape = r.ReadByte();
            const int32_t rank = r.ReadInt32();
            // Shape 0 is a plain one-dimensional array, and shape 3 is one with a lower bound.
            // With a rank of one, a single length and at most one bound follow, which is what the
            // next lines consume.
            if ((shape != 0 && shape != 3) || rank != 1) Refuse("only arrays of one dimension are read");
            const int32_t length = Count("the array length");
            // Consumed to stay in step with the stream; the values are kept from index 0 whatever
            // the bound is.
            if (shape == 3) r.ReadInt32(); // lower bound
            const uint8_t type = r.ReadByte();
            std::optional<uint8_t> primitive;
            // Only a primitive element type changes how the elements are read. The other branches
            // consume type information that lies before the first element.
            if (type == BinaryTypePrimitive) {
                primitive = r.ReadByte();
            } else if (type == BinaryTypeSystemClass) {
                r.ReadString();
            } else if (type == BinaryTypeClass) {
                r.ReadString();
                r.ReadInt32();
            } else if (type == BinaryTypePrimitiveArray) {
                r.ReadByte();
            } else if (type > BinaryTypePrimitiveArray) {
                Refuse("element type " + std::to_string(type) + " is not one of the format");
            }
            return ReadElements(id, length, primitive, depth);
        }
        case BinaryLibrary:
            // It names the library of the record that follows, in that record's place.
            r.ReadInt32();
            r.ReadString();
            return ReadValue(depth);
        case MemberPrimitiveTyped:
            return ReadPrimitive(r.ReadByte());
        case MemberReference:
            // The id is not checked here, since its object may come later in the stream.
            // Graph::Get and Graph::Text report an id that never appeared.
            return Reference(r.ReadInt32());
        case ObjectNull:
            return Value {};
        case ObjectNullMultiple256:
            m_nulls = r.ReadByte();
            return Value {};
        case ObjectNullMultiple: {
            // A run of nulls is short on the wire however long it is: only the element cap bounds it.
            const int32_t nulls = r.ReadInt32();
            if (nulls < 0) Refuse("the run of nulls is negative");
            Spend(nulls);
            m_nulls = nulls;
            return Value {};
        }
        case ArraySinglePrimitive: {
            const int32_t id = r.ReadInt32();
            const int32_t length = Count("the array length");
            // The element type byte follows the length, so it has to be read after Count and
            // before the first element.
            return ReadElements(id, length, r.ReadByte(), depth);
        }
        case ArraySingleObject:
        case ArraySingleString: {
            const int32_t id = r.ReadInt32();
            const int32_t length = Count("the array length");
            return ReadElements(id, length, std::nullopt, depth);
        }
        default:
            Refuse("record type " + std::to_string(record) + " is not one of the format");
        }
    }

    // Shared with the reader below: r consumes the bytes, while this reference answers how many
    // are left and where an error occurred. The stream must outlive the GraphReader.
    MemoryStream& m_stream;
    BinaryReader r;
    Graph m_graph;
    // Keyed by the id of the object that introduced or reused the layout, because ClassWithId
    // names an earlier object and not a class.
    std::map<int32_t, ClassLayout> m_layouts;
    int64_t m_elements = 0;
    int64_t m_nulls = 0; ///< A run of nulls just read, which only an array may hold.
};

constexpr std::string_view CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// One bracketed type argument, made of the type name and its library. The generic names below put
// one or two of these inside an outer pair of brackets.
std::string SystemTypeName(std::string_view name)
{
    return "[" + std::string(name) + ", " + std::string(CoreLibrary) + "]";
}

// Whatever is neither a long nor a double dictionary is taken to hold text. Another kind of
// dictionary would need a branch here and in the pair-writing code of WriteDictionaryRecord, which
// must agree on the value type.
std::string ValueTypeName(const DictionaryMember& member)
{
    if (std::holds_alternative<LongDictionary>(member)) return "System.Int64";
    if (std::holds_alternative<DoubleDictionary>(member)) return "System.Double";
    return "System.String";
}

std::string DictionaryTypeName(const DictionaryMember& member)
{
    return "System.Collections.Generic.Dictionary`2[" + SystemTypeName("System.String") + ","
        + SystemTypeName(ValueTypeName(member)) + "]";
}

// Also the key under which WriteDictionaryRecord remembers pair layouts, so dictionaries with the
// same value type share one name and one layout. With brackets appended, it names the type of the
// pairs array.
std::string PairTypeName(const DictionaryMember& member)
{
    return "System.Collections.Generic.KeyValuePair`2[" + SystemTypeName("System.String") + ","
        + SystemTypeName(ValueTypeName(member)) + "]";
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::string& ComparerTypeName()
{
    static const std::string s_name
        = "System.Collections.Generic.GenericEqualityComparer`1[" + SystemTypeName("System.String") + "]";
    return s_name;
}

/// The bucket count the platform's dictionary grows to for this many entries: the first of its primes that
/// holds them (0 for a dictionary that was never filled).
int32_t BucketCount(size_t entries)
{
    if (entries == 0) return 0;
    static constexpr int32_t PRIMES[] { 3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353,
        431, 521, 631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143,
        14591, 17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751,
        225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897 };
    // The table is in ascending order, so the first match is the smallest that fits: 3 entries
    // give 3, 4 give 7, and 12 give 17.
    for (const int32_t prime : PRIMES)
        if (static_cast<size_t>(prime) >= entries) return prime;
    // Past the table the platform takes the next odd prime; any count of at least the entries reads back.
    return static_cast<int32_t>(entries | 1);
}

} // namespace

Graph ReadGraph(MemoryStream& stream)
{
    return GraphReader(stream).Read();
}

// Writes the root object first, holding only references, and then for each member its dictionary,
// followed by its array of pairs if it has entries. The member order given by the caller is the
// order in the stream. Ids must be unique across the whole stream, so they all come from one
// counter.
void WriteDictionaryRecord(MemoryStream& stream, std::string_view library_name, std::string_view class_name,
    const std::vector<std::pair<std::string, DictionaryMember>>& members)
{
    BinaryWriter w(stream);
    int32_t next_id = RootObjectId;
    // For two members, the first a long dictionary with one entry and the second empty, the ids
    // are: root 1, library 2, dictionaries 3 and 4, comparer 5, pairs array 6, its pair 7, and the
    // key text 8.
    const auto new_id = [&next_id] { return next_id++; };
    const int32_t root = new_id();
    const int32_t library = new_id();

    w.WriteByte(SerializedStreamHeader);
    w.WriteInt32(root);
    w.WriteInt32(-1); // header id
    w.WriteInt32(1); // major version
    w.WriteInt32(0); // minor version
    w.WriteByte(BinaryLibrary);
    w.WriteInt32(library);
    w.WriteString(library_name);

    // The root value record: each member a dictionary, written after it and named by reference.
    std::vector<int32_t> dictionaries;
    // Taken in advance, because the root record names the dictionaries before they are written.
    for (size_t i = 0; i < members.size(); ++i)
        dictionaries.push_back(new_id());
    w.WriteByte(ClassWithMembersAndTypes);
    w.WriteInt32(root);
    w.WriteString(class_name);
    w.WriteInt32(static_cast<int32_t>(members.size()));
    for (const auto& [name, member] : members)
        w.WriteString(name);
    // Separate loops, because the format wants all names, then all type bytes, then all class
    // names, and the library id last. ReadMemberTypes consumes them in this order.
    for (size_t i = 0; i < members.size(); ++i)
        w.WriteByte(BinaryTypeSystemClass);
    for (const auto& [name, member] : members)
        w.WriteString(DictionaryTypeName(member));
    w.WriteInt32(library);
    for (const int32_t id : dictionaries) {
        w.WriteByte(MemberReference);
        w.WriteInt32(id);
    }

    // Every dictionary shares the one default comparer of text keys.
    const int32_t comparer = new_id();
    // The comparer's own record follows the first dictionary; the later dictionaries only refer to
    // its id.
    bool comparer_written = false;
    std::map<std::string, int32_t> pair_layouts; ///< The first pair record of each pair type, for reuse.
    for (size_t i = 0; i < members.size(); ++i) {
        const DictionaryMember& member = members[i].second;
        const size_t entries = std::visit([](const auto& map) { return map.size(); }, member);
        const bool filled = entries > 0;
        const int32_t pairs = filled ? new_id() : 0;
        w.WriteByte(SystemClassWithMembersAndTypes);
        w.WriteInt32(dictionaries[i]);
        w.WriteString(DictionaryTypeName(member));
        // An empty dictionary leaves out the KeyValuePairs member altogether, in the name list,
        // the types and the values alike. The count and these conditional lines must agree, or the
        // reader loses its place.
        w.WriteInt32(filled ? 4 : 3);
        w.WriteString("Version");
        w.WriteString("Comparer");
        w.WriteString("HashSize");
        if (filled) w.WriteString("KeyValuePairs");
        w.WriteByte(BinaryTypePrimitive);
        w.WriteByte(BinaryTypeSystemClass);
        w.WriteByte(BinaryTypePrimitive);
        if (filled) w.WriteByte(BinaryTypeSystemClass);
        w.WriteByte(PrimitiveInt32);
        w.WriteString(ComparerTypeName());
        w.WriteByte(PrimitiveInt32);
        if (filled) w.WriteString(PairTypeName(member) + "[]");
        w.WriteInt32(static_cast<int32_t>(entries)); // version: one change per entry added
        w.WriteByte(MemberReference);
        w.WriteInt32(comparer);
        w.WriteInt32(BucketCount(entries));
        if (filled) {
            w.WriteByte(MemberReference);
            w.WriteInt32(pairs);
        }
        if (!comparer_written) {
            comparer_written = true;
            w.WriteByte(SystemClassWithMembersAndTypes);
            w.WriteInt32(comparer);
            w.WriteString(ComparerTypeName());
            // No members, so the record ends here with no types or values after it.
            w.WriteInt32(0);
        }
        // Placed after the comparer block on purpose: if the first dictionary is empty, the
        // comparer that it refers to still has to be written.
        if (!filled) continue;

        const std::string pair_type = PairTypeName(member);
        // The header fields come in the order that the BinaryArray case of ReadRecord reads them:
        // id, shape, rank, length, element type and class name. The pairs that follow are complete
        // records, since the element type is not primitive.
        w.WriteByte(BinaryArray);
        w.WriteInt32(pairs);
        w.WriteByte(0); // one dimension
        w.WriteInt32(1);
        w.WriteInt32(static_cast<int32_t>(entries));
        w.WriteByte(BinaryTypeSystemClass);
        w.WriteString(pair_type);
        std::visit(
            [&](const auto& map) {
                using Map = std::decay_t<decltype(map)>;
                for (const auto& [key, value] : map) {
                    const int32_t pair = new_id();
                    // Only the first pair of a type spells out its class and members. Later pairs,
                    // including those of another dictionary with the same value type, name that
                    // first pair's id and go straight on to the key and value.
                    const auto reused = pair_layouts.find(pair_type);
                    if (reused != pair_layouts.end()) {
                        w.WriteByte(ClassWithId);
                        w.WriteInt32(pair);
                        w.WriteInt32(reused->second);
                    } else {
                        pair_layouts[pair_type] = pair;
                        w.WriteByte(SystemClassWithMembersAndTypes);
                        w.WriteInt32(pair);
                        w.WriteString(pair_type);
                        w.WriteInt32(2);
                        w.WriteString("key");
                        w.WriteString("value");
                        w.WriteByte(BinaryTypeString);
                        // The type declared here fixes how the value is written below: a text
                        // needs a record with its own id, while a long or a double is bare bytes.
                        // The two chains of conditions must stay in step.
                        if constexpr (std::is_same_v<Map, StringDictionary>) {
                            w.WriteByte(BinaryTypeString);
                        } else {
                            w.WriteByte(BinaryTypePrimitive);
                            w.WriteByte(std::is_same_v<Map, LongDictionary> ? PrimitiveInt64 : PrimitiveDouble);
                        }
                    }
                    // Every key becomes a new text record with a fresh id, even when the same key
                    // appears in another dictionary.
                    w.WriteByte(BinaryObjectString);
                    w.WriteInt32(new_id());
                    w.WriteString(key);
                    if constexpr (std::is_same_v<Map, StringDictionary>) {
                        w.WriteByte(BinaryObjectString);
                        w.WriteInt32(new_id());
                        w.WriteString(value);
                    } else if constexpr (std::is_same_v<Map, LongDictionary>) {
                        w.WriteInt64(value);
                    } else {
                        // The bit pattern is written unchanged, so values such as negative zero
                        // and NaN come back as they were. ReadPrimitive undoes it with the
                        // opposite cast.
                        w.WriteUInt64(std::bit_cast<uint64_t>(value));
                    }
                }
            },
            member);
    }
    w.WriteByte(MessageEnd);
}

namespace {

/// The key-value pairs of the dictionary the member names, each handed to `take` with the member's name.
template <class Take> void ForEachPair(const Graph& graph, const Object& record, std::string_view member, Take take)
{
    const std::string name(member);
    const Value* reference = record.Member(member);
    // A missing member is an error, whereas a dictionary without pairs is a valid empty one and
    // simply returns below.
    if (reference == nullptr) throw DataFormatError("The record has no member '" + name + "'");
    const Object& dictionary = graph.Get(*reference, "Member '" + name + "'");
    // Only the start of the name is compared, so the type arguments and the library they name do
    // not matter. The value type is judged later, value by value, by the converter.
    if (!dictionary.className.starts_with("System.Collections.Generic.Dictionary`2"))
        throw DataFormatError("Member '" + name + "' is a " + dictionary.className + ", not a dictionary");
    const Value* pairs = dictionary.Member("KeyValuePairs");
    if (pairs == nullptr || pairs->kind == Value::Kind::Null) return;
    const Object& array = graph.Get(*pairs, "The pairs of '" + name + "'");
    // Graph::Get also returns class objects, whose values would otherwise be taken for pairs.
    if (!array.array) throw DataFormatError("The pairs of '" + name + "' are not an array");
    for (const Value& element : array.values) {
        const Object& pair = graph.Get(element, "A pair of '" + name + "'");
        const Value* key = pair.Member("key");
        const Value* value = pair.Member("value");
        if (key == nullptr || value == nullptr)
            throw DataFormatError("A pair of '" + name + "' has no key or no value");
        // The key is resolved to text here, since every dictionary has text keys. The value is
        // passed on as it is, because only the caller knows which kind it needs.
        take(graph.Text(*key, "A key of '" + name + "'"), *value, name);
    }
}

template <class Map>
void Insert(Map& map, const std::string& key, typename Map::mapped_type value, const std::string& name)
{
    // The emplace keeps the existing entry when the key is already there and reports false, which
    // becomes an error so that no repeated key is dropped silently.
    if (!map.emplace(key, std::move(value)).second)
        throw DataFormatError("Member '" + name + "' holds the key '" + key + "' twice");
}

} // namespace

namespace {

/// The pairs of the member's dictionary, each value made a Map value by `convert` (which refuses a wrong kind).
template <class Map, class Convert>
Map ReadDictionary(const Graph& graph, const Object& record, std::string_view member, Convert convert)
{
    // Filled locally and returned only when every pair has passed, so the caller never receives a
    // partly read dictionary.
    Map map;
    ForEachPair(graph, record, member, [&](const std::string& key, const Value& value, const std::string& name) {
        Insert(map, key, convert(value, "The value of '" + key + "' in '" + name + "'"), name);
    });
    return map;
}

} // namespace

// Accepts an integer of any stored width, since ReadPrimitive gives them all the same kind.
// Booleans have their own kind and are refused, although they use the same field.
LongDictionary ReadLongDictionary(const Graph& graph, const Object& record, std::string_view member)
{
    return ReadDictionary<LongDictionary>(graph, record, member, [](const Value& value, const std::string& what) {
        if (value.kind != Value::Kind::Integer) throw DataFormatError(what + " is not an integer");
        return value.integer;
    });
}

// Takes single and double precision alike. An integer is refused and not converted, so a long
// dictionary cannot be read as a double one unless it is empty.
DoubleDictionary ReadDoubleDictionary(const Graph& graph, const Object& record, std::string_view member)
{
    return ReadDictionary<DoubleDictionary>(graph, record, member, [](const Value& value, const std::string& what) {
        if (value.kind != Value::Kind::Real) throw DataFormatError(what + " is not a real number");
        return value.real;
    });
}

// The converter needs the graph because a value may be a reference to a text stored elsewhere. A
// null value is not a text and is refused by Graph::Text.
StringDictionary ReadStringDictionary(const Graph& graph, const Object& record, std::string_view member)
{
    return ReadDictionary<StringDictionary>(graph, record, member,
        [&graph](const Value& value, const std::string& what) { return graph.Text(value, what); });
}

} // namespace korvun::engine::nrbf
