#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace korvun::engine {

class MemoryStream;

/// The .NET remoting binary stream (MS-NRBF) form in which older saves keep small value records (a
/// serialization header, a library record, one class-with-members-and-types record whose members are all
/// primitives, and the message end) and the cloud copy keeps its dictionaries. Writing covers what those
/// records need; reading takes any stream of single-dimension records and checks the graph it makes.
namespace nrbf {

/// Writes one record holding a single UInt32 member, at the stream's position.
void WriteUInt32Record(MemoryStream& stream, std::string_view library_name, std::string_view class_name,
    std::string_view member_name, uint32_t value);

/// Reads one stream at the position and answers the UInt32 member of that name; anything else (another
/// member set, a member of another type, records we do not know, truncation) throws DataFormatError.
/// Library and class names are not checked: writers have named them differently over time.
uint32_t ReadUInt32Record(MemoryStream& stream, std::string_view member_name);

/// One member value or array element as a stream holds it. Objects (class records, arrays, texts sent as
/// objects) are held by the graph under their ids; a value names them by Reference.
struct Value {
    enum class Kind : uint8_t { Null, Boolean, Integer, Real, Text, Reference };
    Kind kind = Kind::Null;
    int64_t integer = 0; ///< Boolean (0 or 1), Integer, or the object id of a Reference.
    double real = 0;
    std::string text;
};

/// A class record's members in stream order, or an array's elements.
struct Object {
    std::string className; ///< Empty for arrays.
    bool array = false;
    std::vector<std::string> memberNames;
    std::vector<Value> values;
    /// The member of that name; none when the record has no such member.
    const Value* Member(std::string_view name) const;
};

/// Every object of one stream by its id, with the root's id. The limits keep a hostile stream from taking
/// more than a small multiple of its own size.
struct Graph {
    static constexpr int MAX_DEPTH = 64; ///< Records nested inside members.
    static constexpr int64_t MAX_ELEMENTS = 1 << 20; ///< Array elements and members of the whole stream.

    int32_t root = 0;
    std::map<int32_t, Object> objects;
    std::map<int32_t, std::string> texts;

    /// The object a reference names; DataFormatError naming `what` for a null, a value or a missing id.
    const Object& Get(const Value& reference, std::string_view what) const;
    /// A text value, or a reference to a text object; DataFormatError naming `what` otherwise.
    const std::string& Text(const Value& value, std::string_view what) const;
};

/// Reads one whole stream at the position, up to its message end. Record kinds of the format that a
/// serializer of value records writes are all read; what cannot be (arrays of more than one dimension,
/// truncation, a count larger than the bytes left, references to ids never defined) throws DataFormatError.
Graph ReadGraph(MemoryStream& stream);

/// Text-keyed dictionaries as the platform's generic hash dictionary serializes them, one per value kind.
using LongDictionary = std::map<std::string, int64_t>;
using DoubleDictionary = std::map<std::string, double>;
using StringDictionary = std::map<std::string, std::string>;
using DictionaryMember = std::variant<LongDictionary, DoubleDictionary, StringDictionary>;

/// Writes one stream whose root is a value record of `class_name` in the library `library_name`, whose members
/// are dictionaries (in the given order), each the platform's generic dictionary of text keys with its default
/// comparer, version, bucket count and key-value pairs.
void WriteDictionaryRecord(MemoryStream& stream, std::string_view library_name, std::string_view class_name,
    const std::vector<std::pair<std::string, DictionaryMember>>& members);

/// The dictionary a member of the root names: its pairs, read back with each value of the expected kind.
/// DataFormatError names the member and what is wrong.
LongDictionary ReadLongDictionary(const Graph& graph, const Object& record, std::string_view member);
DoubleDictionary ReadDoubleDictionary(const Graph& graph, const Object& record, std::string_view member);
StringDictionary ReadStringDictionary(const Graph& graph, const Object& record, std::string_view member);

} // namespace nrbf

} // namespace korvun::engine
