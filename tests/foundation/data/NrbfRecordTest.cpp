/*
 * Checks the reading and writing of binary object records from two sides. Streams built byte by
 * byte, one imitating the platform's serializer and several damaged on purpose, go through Read
 * into a graph, and records made by WriteDictionaryRecord take the same path back. Tests then
 * fetch the root object and follow its members to dictionaries or arrays. A malformed or cut
 * stream has to end in DataFormatError. Object ids tie the hand-made bytes together, so an id
 * changed in one record must change wherever it is referred to.
 */
#include "foundation/data/NrbfRecord.h"

#include "foundation/data/BinaryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvun::engine::nrbf {
namespace {

// Defined first because the two type names below copy it while they are initialised, and globals
// of one source file are initialised in the order they are written.
const std::string kCore = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringPairs
    = "System.Collections.Generic.KeyValuePair`2[[System.String, " + kCore + "],[System.String, " + kCore + "]]";
const std::string kStringDictionary
    = "System.Collections.Generic.Dictionary`2[[System.String, " + kCore + "],[System.String, " + kCore + "]]";

/// A stream as the platform's serializer writes a record with one text dictionary, using what our own writer
/// never does: the library record in front of the member it serves, a pair record that reuses the first one's
/// layout, a text sent once and named again by reference, and a run of nulls in an object array.
std::vector<uint8_t> PlatformMadeStream()
{
    MemoryStream stream;
    BinaryWriter w(stream);
    w.WriteByte(0); // header: root 1
    w.WriteInt32(1);
    w.WriteInt32(-1);
    w.WriteInt32(1);
    w.WriteInt32(0);
    w.WriteByte(12); // library 2
    w.WriteInt32(2);
    w.WriteString("Phone, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    w.WriteByte(5); // the root: two members, a dictionary and an array of objects
    w.WriteInt32(1);
    w.WriteString("MenuAdvanced+CloudDataStruct");
    w.WriteInt32(2);
    w.WriteString("cloudString");
    w.WriteString("spare");
    // Type codes for both members come first, then the extra data of the one that needs it. Code
    // 3, a class of the system library, is followed by its class name, while code 5, an object
    // array, adds nothing. The 2 after the name is the library id of the root's own class.
    w.WriteByte(3);
    w.WriteByte(5);
    w.WriteString(kStringDictionary);
    w.WriteInt32(2);
    // A forward reference: object 3 is written further down, so the reader can link it only after
    // later records have been read.
    w.WriteByte(9); // cloudString: object 3
    w.WriteInt32(3);
    w.WriteByte(16); // spare: four objects, nulls but the last
    w.WriteInt32(4);
    w.WriteInt32(4);
    w.WriteByte(13);
    w.WriteByte(3);
    w.WriteByte(6);
    w.WriteInt32(5);
    w.WriteString("last");

    w.WriteByte(4); // the dictionary, object 3
    w.WriteInt32(3);
    w.WriteString(kStringDictionary);
    w.WriteInt32(4);
    for (const char* name : { "Version", "Comparer", "HashSize", "KeyValuePairs" })
        w.WriteString(name);
    // Codes 0, 3, 0, 3 belong to Version, Comparer, HashSize and KeyValuePairs in that order.
    // Their extra data follows in the same order: 8, a 32-bit integer, for the primitives and a
    // class name for the others.
    w.WriteByte(0);
    w.WriteByte(3);
    w.WriteByte(0);
    w.WriteByte(3);
    w.WriteByte(8);
    w.WriteString("System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kCore + "]]");
    w.WriteByte(8);
    w.WriteString(kStringPairs + "[]");
    w.WriteInt32(2);
    w.WriteByte(9);
    w.WriteInt32(6);
    w.WriteInt32(3);
    w.WriteByte(9);
    w.WriteInt32(7);
    w.WriteByte(4); // the comparer, object 6: no members
    w.WriteInt32(6);
    w.WriteString("System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kCore + "]]");
    w.WriteInt32(0);
    w.WriteByte(7); // the pairs, object 7
    w.WriteInt32(7);
    w.WriteByte(0);
    w.WriteInt32(1);
    w.WriteInt32(2);
    w.WriteByte(3);
    w.WriteString(kStringPairs);
    w.WriteByte(4); // first pair, object 8
    w.WriteInt32(8);
    w.WriteString(kStringPairs);
    w.WriteInt32(2);
    w.WriteString("key");
    w.WriteString("value");
    w.WriteByte(1);
    w.WriteByte(1);
    w.WriteByte(6);
    w.WriteInt32(9);
    w.WriteString("sd.motto");
    w.WriteByte(6);
    w.WriteInt32(10);
    w.WriteString("hold the line");
    w.WriteByte(1); // second pair, object 11, laid out as object 8
    w.WriteInt32(11);
    // Naming object 8 stands in for the class name, member names and types, so the two values
    // follow at once and are read as key and value.
    w.WriteInt32(8);
    w.WriteByte(6);
    w.WriteInt32(12);
    w.WriteString("sd.echo");
    w.WriteByte(9); // the same text as the first pair's value
    w.WriteInt32(10);
    w.WriteByte(11);
    return stream.Bytes();
}

Graph Read(const std::vector<uint8_t>& bytes)
{
    MemoryStream stream(bytes);
    return ReadGraph(stream);
}

// Wraps the graph's root id in a reference value, so the root is looked up by the same Get that
// serves members. The result refers into the graph, which must outlive it.
const Object& Root(const Graph& graph)
{
    Value root;
    root.kind = Value::Kind::Reference;
    root.integer = graph.root;
    return graph.Get(root, "the root");
}

TEST(NrbfRecord, AStreamAsThePlatformWritesItReadsIntoItsRecords)
{
    const Graph graph = Read(PlatformMadeStream());
    const Object& root = Root(graph);
    EXPECT_EQ(root.className, "MenuAdvanced+CloudDataStruct");
    EXPECT_EQ(ReadStringDictionary(graph, root, "cloudString"),
        (StringDictionary { { "sd.motto", "hold the line" }, { "sd.echo", "hold the line" } }));
    const Object& spare = graph.Get(*root.Member("spare"), "spare");
    ASSERT_EQ(spare.values.size(), 4u);
    EXPECT_EQ(spare.values[0].kind, Value::Kind::Null);
    EXPECT_EQ(graph.Text(spare.values[3], "the last"), "last");
}

TEST(NrbfRecord, DictionaryRecordsReadBackEqual)
{
    const LongDictionary longs { { "games_won", 12 }, { "id.map_FloodPlains_won", 3 },
        { "most", std::numeric_limits<int64_t>::max() }, { "least", std::numeric_limits<int64_t>::min() } };
    // 5e-324 rounds to the smallest positive double, which a detour through float would turn into
    // 0.
    const DoubleDictionary doubles { { "total_money_spent", 5123.25 }, { "floatNumber", 0.125 }, { "tiny", 5e-324 } };
    const StringDictionary texts { { "perks_played", "0110" }, { "sd.name", "Vesko \xC3\xA9\xE2\x82\xAC" },
        { "empty", "" } };
    for (const size_t entries : { size_t { 0 }, size_t { 1 }, size_t { 4 } }) {
        SCOPED_TRACE(entries);
        // Copies up to the given number of entries. With 0 the dictionaries are empty; with 4 each
        // is taken whole, as none holds more than 4.
        const auto first = [entries](const auto& map) {
            std::decay_t<decltype(map)> part;
            for (const auto& entry : map)
                if (part.size() < entries) part.insert(entry);
            return part;
        };
        MemoryStream stream;
        WriteDictionaryRecord(stream, "Vesko", "MenuAdvanced+CloudDataStruct",
            { { "cloudLong", first(longs) }, { "cloudDouble", first(doubles) }, { "cloudString", first(texts) } });
        const Graph graph = Read(stream.Bytes());
        const Object& root = Root(graph);
        EXPECT_EQ(root.memberNames, (std::vector<std::string> { "cloudLong", "cloudDouble", "cloudString" }));
        EXPECT_EQ(ReadLongDictionary(graph, root, "cloudLong"), first(longs));
        EXPECT_EQ(ReadDoubleDictionary(graph, root, "cloudDouble"), first(doubles));
        EXPECT_EQ(ReadStringDictionary(graph, root, "cloudString"), first(texts));
    }
}

// Length 0 is the empty stream and the last round lacks a single byte, so even a record complete
// but for its end must throw. The whole stream is read afterwards to show that the cutting, not
// the content, caused the refusals.
TEST(NrbfRecord, ACutStreamIsRefusedAtEveryLength)
{
    MemoryStream stream;
    WriteDictionaryRecord(stream, "Vesko", "MenuAdvanced+CloudDataStruct",
        { { "cloudLong", LongDictionary { { "games_won", 2 } } },
            { "cloudString", StringDictionary { { "perks_played", "01" } } } });
    const std::vector<uint8_t> whole = stream.Bytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Read(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))),
            DataFormatError);
    }
    EXPECT_NO_THROW(Read(whole));
}

TEST(NrbfRecord, HostileStreamsAreRefusedWithTheirReason)
{
    const auto header = [](BinaryWriter& w) {
        w.WriteByte(0);
        w.WriteInt32(1);
        w.WriteInt32(-1);
        w.WriteInt32(1);
        w.WriteInt32(0);
    };
    // One damaged stream with a fragment of the message it must cause. Matching the text shows
    // that the intended check fired and not some other one.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        w.WriteByte(16);
        w.WriteInt32(1);
        // The stream ends right after this count, so the length has to be compared with the bytes
        // that remain, as the expected reason says.
        w.WriteInt32(std::numeric_limits<int32_t>::max());
        cases.push_back({ "an array longer than the stream", s.Bytes(), "larger than the bytes left" });
    }
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        // Every array has one element, which is the next array, giving a depth of 200. Ids run
        // from 1 to 200 without repeats and the stream then stops, so the depth limit must fire
        // before the end is reached.
        for (int i = 0; i < 200; ++i) {
            w.WriteByte(16);
            w.WriteInt32(i + 1);
            w.WriteInt32(1);
        }
        cases.push_back({ "arrays nested past the limit", s.Bytes(), "nested deeper" });
    }
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        w.WriteByte(16);
        w.WriteInt32(1);
        w.WriteInt32(1);
        // The array's one element refers to the array itself, which completes it. The text after
        // it is therefore a record of its own, and its id 1 is already taken.
        w.WriteByte(9);
        w.WriteInt32(1);
        w.WriteByte(6);
        w.WriteInt32(1);
        w.WriteString("again");
        w.WriteByte(11);
        cases.push_back({ "an object defined twice", s.Bytes(), "defined twice" });
    }
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        w.WriteByte(16);
        w.WriteInt32(1);
        w.WriteInt32(2);
        w.WriteByte(13);
        w.WriteByte(5);
        w.WriteByte(11);
        cases.push_back({ "a run of nulls past the array's end", s.Bytes(), "longer than the array" });
    }
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        w.WriteByte(42);
        cases.push_back({ "a record of no known kind", s.Bytes(), "record type 42" });
    }
    {
        MemoryStream s;
        BinaryWriter w(s);
        header(w);
        w.WriteByte(11);
        cases.push_back({ "no root", s.Bytes(), "root object 1 is missing" });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.bytes);
            ADD_FAILURE() << "read without complaint";
        } catch (const DataFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace korvun::engine::nrbf
