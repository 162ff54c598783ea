/*
 * Checks reading and writing of records as JSON, where a record lists its members through Reflect
 * and the reader and writer work on that listing. The expectations come from fixed texts, from
 * round trips and from the nlohmann library itself, whose parser, error words and dump serve as
 * the reference. FromJsonText is all or nothing, while reading through Fields sets what it can and
 * reports the rest. Later parts cover object references, which need a JsonReferences to turn
 * objects into names and back, and planned reads, which must give the same results and errors as
 * reads by name.
 */
#include "eng/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace json_test {

enum class Stance : int32_t { Passive = 0, Defensive = 1, Aggressive = 2 };
// Registers the names, which is what lets the text "aggressive" be read as a Stance. Tiny below
// has no such line and appears here by number only.
ENG_ENUM(Stance, "Stance", { "Passive", 0 }, { "Defensive", 1 }, { "Aggressive", 2 })

enum class Tiny : uint8_t { A = 0, B = 200 };

struct Squad {
    std::string name;
    int32_t soldiers = 0;
    void Reflect(eng::Fields& f)
    {
        f.Add("name", name);
        f.Add("soldiers", soldiers);
    }
};

// Gathers many kinds of field in one record: integers of several widths, both float sizes, enums,
// vectors and colours, a nested record and lists, one of them a list of lists. A single round trip
// then crosses them all.
struct Zone {
    bool contested = false;
    uint8_t road = 0;
    int16_t level = 0;
    int32_t population = 0;
    int64_t born = 0;
    uint64_t owner = 0;
    float support = 0.0f;
    double elapsed = 0.0;
    std::string name;
    Stance stance = Stance::Passive;
    Tiny tiny = Tiny::A;
    eng::Vector2 anchor;
    eng::Vector3 centre;
    eng::Quaternion facing;
    eng::Color fill;
    eng::Rect bounds;
    Squad garrison;
    std::vector<Squad> squads;
    std::vector<float> history;
    std::vector<std::string> tags;
    std::vector<std::vector<int32_t>> grid;

    // Each Add ties a name to the member itself, so this one listing serves both writing and
    // reading. Its order is the order of the members in the written text.
    void Reflect(eng::Fields& f)
    {
        f.Add("contested", contested);
        f.Add("road", road);
        f.Add("level", level);
        f.Add("population", population);
        f.Add("born", born);
        f.Add("owner", owner);
        f.Add("support", support);
        f.Add("elapsed", elapsed);
        f.Add("name", name);
        f.Add("stance", stance);
        f.Add("tiny", tiny);
        f.Add("anchor", anchor);
        f.Add("centre", centre);
        f.Add("facing", facing);
        f.Add("fill", fill);
        f.Add("bounds", bounds);
        f.Add("garrison", garrison);
        f.Add("squads", squads);
        f.Add("history", history);
        f.Add("tags", tags);
        f.Add("grid", grid);
    }
};

// Fills the fields with values that a careless conversion would damage, so that a loss shows up
// after a round trip.
Zone FilledZone()
{
    Zone zone;
    zone.contested = true;
    zone.road = 3;
    zone.level = -12;
    zone.population = 125000;
    // Beyond the 32-bit range, so narrowing on the way would change it.
    zone.born = -9000000000LL;
    // The largest uint64: it does not fit int64, and a detour through double would round it.
    zone.owner = 18446744073709551615ULL;
    zone.support = 0.1f;
    zone.elapsed = 1.0 / 3.0;
    // The quotes inside the name have to be escaped in the text and restored on reading.
    zone.name = "Khost \"north\"";
    zone.stance = Stance::Aggressive;
    zone.tiny = Tiny::B;
    zone.anchor = { 1.5f, -2.25f };
    zone.centre = { 0.3f, 0.7f, 1e-7f };
    zone.facing = { 0, 0, 0.70710677f, 0.70710677f };
    zone.fill = { 0.2f, 0.4f, 0.6f, 0.8f };
    zone.bounds = { 1, 2, 30, 40 };
    zone.garrison = { "Home guard", 12 };
    zone.squads = { { "Alpha", 10 }, { "Bravo", 0 } };
    // The largest finite float has to stay finite, and the negative zero has to keep its sign.
    zone.history = { 0.5f, 3.4028235e38f, -0.0f };
    zone.tags = { "mountain", "" };
    // The empty row in the middle must stay a row of its own and not vanish.
    zone.grid = { { 1, 2 }, {}, { 3 } };
    return zone;
}

// Small enough for its whole text to stand in an expectation, and an aggregate, so tests can fill
// it with braces.
struct Header {
    int32_t version = 0;
    float speed = 0.0f;
    Stance stance = Stance::Passive;
    std::vector<int32_t> ids;
    void Reflect(eng::Fields& f)
    {
        f.Add("version", version);
        f.Add("speed", speed);
        f.Add("stance", stance);
        f.Add("ids", ids);
    }
};

/// Header's listing with another name in the second place; each setter's action is logged.
struct Pacing {
    int32_t version = 0;
    float pace = 0.0f;
    Stance stance = Stance::Passive;
    std::vector<int32_t> ids;
    std::vector<std::string> written;
    void Reflect(eng::Fields& f)
    {
        // The setters capture this, so the record has to stay where it is for as long as a Fields
        // made from it is in use.
        f.Add("version", version).OnWrite([this] { written.push_back("version"); });
        f.Add("pace", pace).OnWrite([this] { written.push_back("pace"); });
        f.Add("stance", stance).OnWrite([this] { written.push_back("stance"); });
        f.Add("ids", ids).OnWrite([this] { written.push_back("ids"); });
    }
};

} // namespace json_test

namespace {

using json_test::Header;
using json_test::Zone;

TEST(JsonTest, SmallRecordIsWrittenInDeclarationOrderWithShortestFloatsAndEnumsAsIntegers)
{
    Header header { 47, 0.1f, json_test::Stance::Defensive, { 3, 1, 2 } };
    // The float nearest 0.1 is 0.10000000149 as a double, yet the text says 0.1: the shortest
    // digits that read back as the same float.
    EXPECT_EQ(eng::ToJsonText(header), R"({"version":47,"speed":0.1,"stance":1,"ids":[3,1,2]})");
}

TEST(JsonTest, SaveLoadSaveGivesTheSameText)
{
    Zone original = json_test::FilledZone();
    std::string first = eng::ToJsonText(original, eng::JsonLayout::Indented);

    Zone loaded;
    eng::IoResult result = eng::FromJsonText(loaded, first);
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    // Comparing the two texts covers the listed fields at once; the checks below name single
    // values, so a failure is easier to place.
    EXPECT_EQ(eng::ToJsonText(loaded, eng::JsonLayout::Indented), first);

    EXPECT_EQ(loaded.owner, original.owner);
    EXPECT_EQ(loaded.born, original.born);
    EXPECT_EQ(loaded.support, original.support);
    EXPECT_EQ(loaded.elapsed, original.elapsed);
    EXPECT_EQ(loaded.centre, original.centre);
    EXPECT_EQ(loaded.history, original.history);
    // Negative zero equals zero under ==, so the comparison of the lists cannot see a lost sign.
    EXPECT_TRUE(std::signbit(loaded.history[2]));
    EXPECT_EQ(loaded.grid, original.grid);
    EXPECT_EQ(loaded.squads[1].name, "Bravo");
    EXPECT_EQ(loaded.name, original.name);
    // The library dumps a number that is not finite as null, so a null here would mean a lost
    // value.
    EXPECT_EQ(first.find("null"), std::string::npos);
}

TEST(JsonTest, InfinitiesAndNanAreWrittenAsTextAndReadBack)
{
    Header header;
    header.speed = std::numeric_limits<float>::infinity();
    std::string text = eng::ToJsonText(header);
    EXPECT_NE(text.find(R"("speed":"Infinity")"), std::string::npos) << text;
    EXPECT_EQ(text.find("null"), std::string::npos);

    // Cleared first, so that the infinity checked next can only come from the text.
    header.speed = 0;
    ASSERT_FALSE(eng::FromJsonText(header, text).HasError());
    EXPECT_EQ(header.speed, std::numeric_limits<float>::infinity());
    ASSERT_FALSE(eng::FromJsonText(header, R"({"speed":"NaN"})").HasError());
    // NaN is unequal to itself, so it has to be asked for by isnan.
    EXPECT_TRUE(std::isnan(header.speed));
    ASSERT_FALSE(eng::FromJsonText(header, R"({"speed":"-Infinity"})").HasError());
    EXPECT_EQ(header.speed, -std::numeric_limits<float>::infinity());
}

TEST(JsonTest, UnknownMembersAreIgnoredAndMissingOnesKeepTheirValues)
{
    Header header { 40, 2.0f, json_test::Stance::Aggressive, { 9 } };
    eng::IoResult result = eng::FromJsonText(header, R"({"version":41,"added_later":{"x":[1,2]},"ids":[]})");
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    EXPECT_EQ(header.version, 41);
    // Speed and stance are absent from the text and keep their values. The ids are present but
    // empty, which does clear the list.
    EXPECT_EQ(header.speed, 2.0f);
    EXPECT_EQ(header.stance, json_test::Stance::Aggressive);
    EXPECT_TRUE(header.ids.empty());
}

TEST(JsonTest, ComponentObjectsMayNameOnlySomeComponents)
{
    Zone zone;
    zone.fill = { 0.1f, 0.2f, 0.3f, 0.4f };
    ASSERT_FALSE(eng::FromJsonText(zone, R"({"fill":{"a":1},"anchor":{"y":5}})").HasError());
    // Only the alpha is named, so the other three components stay as they were.
    EXPECT_EQ(zone.fill, (eng::Color { 0.1f, 0.2f, 0.3f, 1 }));
    EXPECT_EQ(zone.anchor, (eng::Vector2 { 0, 5 }));
}

TEST(JsonTest, EnumsAcceptTheirNamesInAnyCase)
{
    Header header;
    ASSERT_FALSE(eng::FromJsonText(header, R"({"stance":"aggressive"})").HasError());
    EXPECT_EQ(header.stance, json_test::Stance::Aggressive);
}

TEST(JsonTest, MalformedTextIsAnErrorAndChangesNothing)
{
    // "[1,2]", "42" and "null" are valid JSON; they are refused because a record needs an object
    // at the top.
    const char* texts[] = { "", "{", R"({"version":})", R"({"version":1,})", "[1,2]", "42", "null",
        R"({"version":1} trailing)", "\xFF\xFE", R"({"name":"unterminated)" };
    for (const char* text : texts) {
        // Made anew for each text and filled with values other than the defaults, so a reset would
        // show as well as a partial read.
        Header header { 7, 1.0f, json_test::Stance::Defensive, { 1 } };
        eng::IoResult result = eng::FromJsonText(header, text);
        EXPECT_TRUE(result.HasError()) << text;
        EXPECT_FALSE(result.ErrorText().empty());
        EXPECT_EQ(header.version, 7) << text;
        EXPECT_EQ(header.ids, std::vector<int32_t> { 1 }) << text;
    }
}

/// What the JSON library's own parser says of a text: its value, or the words it throws.
template <class Document> std::variant<Document, std::string> LibraryParse(std::string_view text)
{
    try {
        // parse throws on bad text. The words get the same prefix as the engine's errors, so the
        // two can be compared whole.
        return Document::parse(text);
    } catch (const typename Document::exception& e) {
        return std::string("Malformed JSON: ") + e.what();
    }
}

template <class Document> void ExpectTheLibrarysVerdict(std::string_view text, const eng::IoValue<Document>& read)
{
    const std::variant<Document, std::string> library = LibraryParse<Document>(text);
    if (const std::string* refusal = std::get_if<std::string>(&library)) {
        // An ASSERT leaves only this helper, so the caller's loop goes on with the next text.
        ASSERT_TRUE(read.HasError()) << text;
        EXPECT_EQ(read.ErrorText(), *refusal) << text;
    } else {
        ASSERT_FALSE(read.HasError()) << text << ": " << read.ErrorText();
        EXPECT_EQ(read.Value(), std::get<Document>(library)) << text;
        // == takes an integer and a float of the same value as equal; the dumps also tell 1 from
        // 1.0.
        EXPECT_EQ(read.Value().dump(), std::get<Document>(library).dump()) << text;
    }
}

TEST(JsonTest, TextIsReadOrRefusedInTheLibrarysOwnWords)
{
    // Faults of every kind the parser names: at the end, inside strings, numbers and literals, out of range,
    // after the value; and texts that read, members in their written order.
    const std::string_view texts[] = { "", " ", "{", "}", "[1,2", R"({"a":})", R"({"a":1,})", R"({"a" 1})", "[1,,2]",
        "tru", "nul", "-", "01", "1.", "1e", "1e999", "-1e400", R"("abc)", R"("\x")", R"("\ud800")", "\"\x01\"",
        "\xFF\xFE", "[1] 2", R"({"a":1}})", "/* note */ 1", "{\"a\":1}\n", R"({"b":2,"a":[1,{"c":null}],"b":3})", "-0",
        "18446744073709551616", "[true,false,null,\"\\u00e9\"]", "  42  " };
    for (const std::string_view text : texts) {
        // Both document types are tried because they keep members differently: plain json sorts
        // them by name, ordered_json keeps the order in which they were written.
        ExpectTheLibrarysVerdict(text, eng::ParseJson(text));
        ExpectTheLibrarysVerdict(text, eng::ParseOrderedJson(text));
    }
    // A fault after a fault: only the first is told.
    const eng::IoValue<nlohmann::json> twice = eng::ParseJson("[1,} ]]");
    ASSERT_TRUE(twice.HasError());
    // The prefix stands at byte 0 and, searched for from byte 1 on, must not come again.
    EXPECT_EQ(twice.ErrorText().find("Malformed JSON: "), 0u);
    EXPECT_EQ(twice.ErrorText().find("Malformed JSON: ", 1), std::string::npos);
}

TEST(JsonTest, AZeroByteIsRefusedWhereverItStandsAndChangesNothing)
{
    // The library itself stops reading at a zero byte, so the first text would read as its object.
    const std::string_view texts[] = { std::string_view("{\"version\":2}\0{\"version\":3}", 27),
        std::string_view("{\"version\":2,\0\"ids\":[4]}", 24), std::string_view("{\"name\":\"a\0b\"}", 14) };
    // The views are given explicit lengths, because one made from a bare literal would end at the
    // zero byte and hide the rest.
    for (const std::string_view text : texts) {
        const eng::IoValue<nlohmann::json> parsed = eng::ParseJson(text);
        ASSERT_TRUE(parsed.HasError()) << text;
        // rfind with position 0 asks whether the error starts with these words. Bytes count from
        // zero: in the first text the object fills bytes 0 to 12, so the error names byte 13.
        EXPECT_EQ(
            parsed.ErrorText().rfind("Malformed JSON: a zero byte at byte " + std::to_string(text.find('\0')), 0), 0u)
            << parsed.ErrorText();
        EXPECT_TRUE(eng::ParseOrderedJson(text).HasError());
        Header header { 7, 1.0f, json_test::Stance::Defensive, { 1 } };
        EXPECT_TRUE(eng::FromJsonText(header, text).HasError());
        EXPECT_EQ(header.version, 7);
    }
}

struct NestingCase {
    int levels; ///< Arrays nested inside the record's object, which is one level itself.
    bool closed; ///< Whether every array is closed again.
    const char* reason; ///< Part of the refusal; empty when the text reads.
};

TEST(JsonTest, TextNestedDeeperThanTheReadersMayGoIsRefusedBeforeItIsParsed)
{
    // The object around the arrays is one level, so 63 arrays make exactly 64 levels and read,
    // while 64 arrays are one too many. Ten unclosed arrays stay within the depth and get the
    // parser's ordinary error.
    const NestingCase cases[] = {
        { eng::kMaxJsonDepth - 1, true, "" },
        { eng::kMaxJsonDepth, true, "nested more than 64 levels deep" },
        { 100000, true, "nested more than 64 levels deep" },
        { 100000, false, "nested more than 64 levels deep" },
        { 10, false, "Malformed JSON" },
    };
    for (const NestingCase& c : cases) {
        const std::string text = R"({"version":3,"unused":)" + std::string(static_cast<size_t>(c.levels), '[')
            + (c.closed ? std::string(static_cast<size_t>(c.levels), ']') + "}" : std::string());
        Header header;
        const eng::IoResult read = eng::FromJsonText(header, text);
        EXPECT_EQ(read.HasError(), *c.reason != '\0') << c.levels << ": " << read.ErrorText();
        // An empty reason is found in whatever text there is, so this line says something only
        // about the refused cases.
        EXPECT_NE(read.ErrorText().find(c.reason), std::string::npos) << c.levels << ": " << read.ErrorText();
        // The version stands before the deep part, so finding the default here shows that nothing
        // was set before the refusal.
        EXPECT_EQ(header.version, *c.reason == '\0' ? 3 : Header {}.version) << c.levels;
        const eng::IoValue<nlohmann::json> parsed = eng::ParseJson(text);
        EXPECT_EQ(parsed.HasError(), read.HasError()) << c.levels;
        // This variant returns no words; a discarded value is its only sign of refusal.
        EXPECT_EQ(eng::ParseJsonOrDiscarded(text).is_discarded(), read.HasError()) << c.levels;
    }
    // Brackets inside texts are no nesting.
    const std::string quoted = R"({"version":4,"name":")" + std::string(100000, '[') + R"("})";
    EXPECT_FALSE(eng::ParseOrderedJson(quoted).HasError());
}

TEST(JsonTest, ADepthRefusalNamesTheBracketAndOutranksTheTextsOtherFaults)
{
    // 65 brackets in a row: the first is byte 0, so the one that goes too deep is byte 64.
    const std::string tooDeep(static_cast<size_t>(eng::kMaxJsonDepth) + 1, '[');
    const std::string refusal = "JSON nested more than 64 levels deep (at byte ";
    struct Case {
        const char* what;
        std::string text;
        size_t at; ///< The byte of the bracket one level too deep.
    };
    // The expected byte is the start of the run plus 64, or plus 63 if a level is already open.
    // The text before the run in the third case is 15 bytes; its object is open and its quoted
    // brackets do not count, so 15 + 63 = 78. In "[1,}," the brace closes the one open level, so 5
    // + 64 = 69. After "[", a zero byte and a comma, the array is still open: 3 + 63 = 66.
    const Case cases[] = {
        { "opened and never closed", tooDeep, 64 },
        { "closed again", tooDeep + std::string(tooDeep.size(), ']'), 64 },
        { "after a text holding brackets", R"({"a":"[[{","b":)" + tooDeep, 78 },
        { "after a fault the parser meets first", "[1,}," + tooDeep, 69 },
        { "after trailing text", "[1] x " + tooDeep, 70 },
        { "before a zero byte", tooDeep + std::string(1, '\0') + "]", 64 },
        { "after a zero byte", std::string("[\0,", 3) + tooDeep, 66 },
    };
    for (const Case& c : cases) {
        const eng::IoValue<nlohmann::json> parsed = eng::ParseJson(c.text);
        ASSERT_TRUE(parsed.HasError()) << c.what;
        // The whole message is compared, so neither a syntax fault nor a zero byte that comes
        // earlier in the text may be reported in its place.
        EXPECT_EQ(parsed.ErrorText(), refusal + std::to_string(c.at) + ")") << c.what;
        const eng::IoValue<nlohmann::ordered_json> ordered = eng::ParseOrderedJson(c.text);
        ASSERT_TRUE(ordered.HasError()) << c.what;
        EXPECT_EQ(ordered.ErrorText(), parsed.ErrorText()) << c.what;
        EXPECT_TRUE(eng::ParseJsonOrDiscarded(c.text).is_discarded()) << c.what;
    }
}

struct MistypedCase {
    const char* json;
    const char* path; ///< The field the error must name.
};

TEST(JsonTest, MistypedOrOutOfRangeMembersAreErrorsNamingTheFieldAndChangeNothing)
{
    // Many values lie just outside their type: 256 for uint8, 2147483648 for int32,
    // 9223372036854775808 for int64. 1e39 fits a double but not a float, and 1.5 is refused
    // instead of being cut to 1.
    const MistypedCase cases[] = {
        { R"({"contested":1})", "contested" },
        { R"({"road":-1})", "road" },
        { R"({"road":256})", "road" },
        { R"({"level":70000})", "level" },
        { R"({"population":1.5})", "population" },
        { R"({"population":"12"})", "population" },
        { R"({"population":2147483648})", "population" },
        { R"({"born":9223372036854775808})", "born" },
        { R"({"owner":-1})", "owner" },
        { R"({"support":1e39})", "support" },
        { R"({"support":"fast"})", "support" },
        { R"({"elapsed":true})", "elapsed" },
        { R"({"name":5})", "name" },
        { R"({"stance":"Reckless"})", "stance" },
        { R"({"stance":[1]})", "stance" },
        { R"({"tiny":256})", "tiny" },
        { R"({"anchor":[1,2]})", "anchor" },
        { R"({"fill":{"r":"red"}})", "fill.r" },
        { R"({"garrison":"none"})", "garrison" },
        { R"({"garrison":{"soldiers":"ten"}})", "garrison.soldiers" },
        { R"({"squads":{"name":"x"}})", "squads" },
        { R"({"squads":[{"name":"ok"},{"name":false}]})", "squads[1].name" },
        { R"({"history":[1,"two"]})", "history[1]" },
        { R"({"grid":[[1],[2,null]]})", "grid[1][1]" },
        { R"({"tags":null})", "tags" },
    };
    for (const MistypedCase& c : cases) {
        Zone zone = json_test::FilledZone();
        std::string before = eng::ToJsonText(zone);
        eng::IoResult result = eng::FromJsonText(zone, c.json);
        ASSERT_TRUE(result.HasError()) << c.json;
        // The quotes around the path make the match exact: an error naming only 'name' would not
        // do for 'squads[1].name'.
        EXPECT_NE(result.ErrorText().find("'" + std::string(c.path) + "'"), std::string::npos)
            << c.json << " -> " << result.ErrorText();
        // This also covers texts that are partly good: in the squads case the first element reads
        // well, yet the old list has to remain.
        EXPECT_EQ(eng::ToJsonText(zone), before) << c.json;
    }
}

TEST(JsonTest, ThroughFieldsTheOtherMembersAreStillSetAndEveryProblemIsListed)
{
    Header header;
    eng::Fields fields = eng::Fields::Of(header);
    // Unlike FromJsonText, this writes straight into the record, so after an error the caller
    // holds a partly updated one and has to decide whether to keep it.
    eng::IoResult result = eng::FieldsFromJsonText(fields, R"({"version":"x","speed":2.5,"ids":[1,"b",3]})");
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("'version'"), std::string::npos);
    EXPECT_NE(result.ErrorText().find("'ids[1]'"), std::string::npos);
    EXPECT_EQ(header.version, 0);
    EXPECT_EQ(header.speed, 2.5f);
    // The list takes the length of the JSON array, and the element that could not be read stays at
    // 0, so the good ones keep their places.
    EXPECT_EQ(header.ids, (std::vector<int32_t> { 1, 0, 3 }));
}

TEST(JsonTest, IntegralFloatsAreAcceptedForIntegerFields)
{
    Header header;
    // 41.0 and 2e2 are floats to the parser, but they are whole and in range, so nothing is lost
    // by taking them as integers.
    ASSERT_FALSE(eng::FromJsonText(header, R"({"version":41.0,"ids":[2e2]})").HasError());
    EXPECT_EQ(header.version, 41);
    EXPECT_EQ(header.ids, std::vector<int32_t> { 200 });
}

TEST(JsonTest, InvalidUtf8InAStringIsReplacedNotThrownOver)
{
    Zone zone;
    // C3 opens a two-byte UTF-8 sequence, but a space follows. The library's dump throws on that
    // by default; here the stray byte becomes U+FFFD, and the text stays loadable.
    zone.name = "bad \xC3 byte";
    std::string text;
    ASSERT_NO_THROW(text = eng::ToJsonText(zone));
    Zone loaded;
    ASSERT_FALSE(eng::FromJsonText(loaded, text).HasError());
    EXPECT_EQ(loaded.name, "bad \xEF\xBF\xBD byte");
}

// ---- References ----

struct Unit : eng::Object {
    std::string id;
};
// A second object type, so that a name can lead to an object that a Handle<Unit> has to refuse.
struct Building : eng::Object { };

struct Order {
    eng::Handle<Unit> target;
    eng::Handle<Unit> backup;
    std::vector<eng::Handle<Unit>> escorts;
    int32_t priority = 0;
    void Reflect(eng::Fields& f)
    {
        f.Add("target", target);
        f.Add("backup", backup);
        f.Add("escorts", escorts);
        f.Add("priority", priority);
    }
};

/// Names objects by a table, as a scene file names its entities by path.
class NamedObjects : public eng::JsonReferences {
public:
    // The pointers are not owned: the objects have to outlive the table's use.
    std::map<std::string, eng::Object*> objects;

    // Looks the object up by its address; an empty result says that the scheme has no name for it.
    std::optional<std::string> NameOf(const eng::Object& object) override
    {
        for (const auto& [name, candidate] : objects)
            if (candidate == &object) return name;
        return std::nullopt;
    }
    // Returns null for an unknown name, which the reader reports as an error on the field that
    // held it.
    eng::Object* Find(std::string_view name) override
    {
        auto it = objects.find(std::string(name));
        return it == objects.end() ? nullptr : it->second;
    }
};

TEST(JsonTest, ReferencesAreWrittenByNameAndEmptyOnesLeftOut)
{
    Unit scout;
    Unit medic;
    Building depot;
    NamedObjects names;
    names.objects = { { "Scout", &scout }, { "Medic", &medic }, { "Depot", &depot } };

    Order order;
    order.target = eng::Handle<Unit>(scout);
    order.escorts = { eng::Handle<Unit>(medic), eng::Handle<Unit>(scout) };
    eng::Fields fields = eng::Fields::Of(order);
    std::string text = eng::FieldsToJsonText(fields, eng::JsonLayout::Compact, &names);
    // The backup handle is empty, so its member is missing from the text altogether instead of
    // being written as null.
    EXPECT_EQ(text, R"({"target":"Scout","escorts":["Medic","Scout"],"priority":0})");

    Order loaded;
    // Bound to the members of loaded, so the same listing can be used again for the second read
    // below.
    eng::Fields loaded_fields = eng::Fields::Of(loaded);
    ASSERT_FALSE(eng::FieldsFromJsonText(loaded_fields, text, &names).HasError());
    EXPECT_EQ(loaded.target.Get(), &scout);
    EXPECT_FALSE(loaded.backup);
    ASSERT_EQ(loaded.escorts.size(), 2u);
    EXPECT_EQ(loaded.escorts[0].Get(), &medic);

    // A name of nothing, or of an object of another type, is an error on that field only.
    eng::IoResult result
        = eng::FieldsFromJsonText(loaded_fields, R"({"target":"Nobody","backup":"Depot","priority":3})", &names);
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("'target'"), std::string::npos);
    EXPECT_NE(result.ErrorText().find("'backup'"), std::string::npos);
    // The failed name leaves the target from the first read in place, while the priority after it
    // is still set.
    EXPECT_EQ(loaded.target.Get(), &scout);
    EXPECT_FALSE(loaded.backup);
    EXPECT_EQ(loaded.priority, 3);
}

TEST(JsonTest, WithoutANamingSchemeReferencesAreNeitherWrittenNorRead)
{
    Unit scout;
    Order order;
    order.target = eng::Handle<Unit>(scout);
    // The target is set but has no name to be written under, so it is left out; the list of
    // escorts stays, being merely empty.
    EXPECT_EQ(eng::ToJsonText(order), R"({"escorts":[],"priority":0})");
    // The target in the text is passed over without an error, and the handle keeps what it held.
    ASSERT_FALSE(eng::FromJsonText(order, R"({"target":"Scout","priority":2})").HasError());
    EXPECT_EQ(order.target.Get(), &scout);
    EXPECT_EQ(order.priority, 2);
}

TEST(JsonTest, AFloatIsWrittenAsTheLibraryWritesTheDoubleReadBackFromItsShortestText)
{
    // Integers, signed zeros, the smallest and largest, the library's switches to an exponent (10^-5, 10^15,
    // 10^16), a float whose double the library writes with more digits than the float's own, and a float whose
    // shortest text is an integer's exact digits.
    const float hard[] = { 0.0f, -0.0f, 1.0f, -3.0f, 16777216.0f, 0.1f, 0.3f, 1.2388015f, 123456792.0f,
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(), 1e-4f, 1e-5f, 9.9999e14f, 1e15f, 1e16f, 3.4e38f, 7.0e-39f };
    for (const float value : hard) {
        Header header;
        header.speed = value;
        // to_chars writes no terminator, so it is given one byte less than the buffer, and the
        // zero goes where it stopped.
        char shortest[64];
        *std::to_chars(shortest, shortest + sizeof shortest - 1, value).ptr = '\0';
        // Read back as a double, not as a float: 0.1f gives the text "0.1", which becomes the
        // double 0.1, and the library writes that as 0.1 again.
        const nlohmann::ordered_json read_back = std::strtod(shortest, nullptr);
        const std::string text = eng::ToJsonText(header);
        // The comma belongs to the match, because without it an expected 1.0 would also be found
        // at the front of a longer number.
        EXPECT_NE(text.find("\"speed\":" + read_back.dump() + ","), std::string::npos)
            << shortest << " is written in " << text;
    }
    // Shows why printing the shortest float text is not enough: for this value the library's text
    // has more digits, and the writer has to follow the library.
    EXPECT_EQ(nlohmann::ordered_json(std::strtod("1.2388015", nullptr)).dump(), "1.2388015000000001");
}

// ---- The text against the library's dump of the same fields ----

/// A record that names one member twice: the JSON object keeps the name once, at its first place.
struct NamedTwice {
    int32_t first = 1;
    int32_t second = 2;
    void Reflect(eng::Fields& f)
    {
        f.Add("count", first);
        f.Add("count", second);
    }
};

/// Members for records listed by hand.
struct LooseMembers {
    std::vector<NamedTwice> twice { {}, { 3, 4 } };
    int32_t first = 1;
    int32_t again = 2;
    float share = 0.25f;
    std::vector<Zone> zones { json_test::FilledZone(), Zone {} };
    std::string text;
    // 1.2388015f: the library writes the double read back from "1.2388015" as 1.2388015000000001.
    float floats[14] = { 1.2388015f, 123456792.0f, std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::infinity(), -0.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), 1e20f, 123456789.0f, 0.0001f, 1e-5f, 1e15f, 1e16f, 0.3f };
    double doubles[12] = { 1e15, 1e16, 0.1, 1.0 / 3.0, -0.0, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), 0.12360392510890961, 123456789012345678.0, -1e-7 };
    // Puts a NaN inside a component object, where it has to be handled as in a plain float field.
    eng::Vector3 centre { std::numeric_limits<float>::quiet_NaN(), 2.5f, -1e-30f };
    Order order;
};

TEST(JsonTest, TheTextIsTheLibrarysDumpOfTheSameFieldsInBothLayouts)
{
    Unit scout;
    Unit medic;
    NamedObjects names;
    // Only the scout has a name, so the target and one escort point at a live object that cannot
    // be named, a different case from an empty handle.
    names.objects = { { "Scout", &scout } };
    LooseMembers members;
    members.order.target = eng::Handle<Unit>(medic);
    members.order.backup = eng::Handle<Unit>(scout);
    members.order.escorts = { eng::Handle<Unit>(medic), eng::Handle<Unit>(scout) };
    const std::vector<std::string> texts = { "plain", "", "quote \" and \\ backslash", "tab\tnew\nline\x01\x1f\x7f",
        "Kh\xC5\x8Dst", "bad \xC3 byte", "\xFF\xFE" };

    struct Case {
        const char* what;
        // Lists fields into an empty Fields. The functions refer to the shared members and do not
        // copy them, so they see the text set just before each call.
        std::function<void(eng::Fields&)> list;
        eng::JsonReferences* references;
    };
    const Case cases[] = {
        { "a full record", [&](eng::Fields& f) { eng::Fields::ReflectInto(members.zones[0], f); }, nullptr },
        { "a record of defaults", [&](eng::Fields& f) { eng::Fields::ReflectInto(members.zones[1], f); }, nullptr },
        { "no fields", [](eng::Fields&) {}, nullptr },
        { "a name given twice",
            [&](eng::Fields& f) {
                f.Add("first", members.first);
                f.Add("share", members.share);
                f.Add("first", members.again);
            },
            nullptr },
        { "a name given twice in a record of a list",
            [&](eng::Fields& f) {
                f.Add("zones", members.zones);
                f.Add("twice", members.twice);
            },
            nullptr },
        { "floats and doubles of every kind",
            [&](eng::Fields& f) {
                // The distance from the start of the array is the index, which gives the names
                // float0 to float13.
                for (float& value : members.floats)
                    f.Add("float" + std::to_string(&value - members.floats), value);
                for (double& value : members.doubles)
                    f.Add("double" + std::to_string(&value - members.doubles), value);
                f.Add("centre", members.centre);
            },
            nullptr },
        { "references named, unnamed and in a list",
            [&](eng::Fields& f) { eng::Fields::ReflectInto(members.order, f); }, &names },
        { "a reference alone, unnamed", [&](eng::Fields& f) { f.Add("target", members.order.target); }, &names },
    };
    for (const Case& sample : cases) {
        for (const std::string& text : texts) {
            members.text = text;
            members.zones[0].name = text;
            // Built anew for each text, since the text also serves as a field name below.
            eng::Fields fields;
            sample.list(fields);
            // Uses the text as name and as value, so escaping and bad UTF-8 are checked in both
            // places. The case without fields is left empty, so that the empty object is covered
            // too.
            if (fields.Size() > 0) fields.Add(text, members.text);
            // The tree is the slow way to the same text: FieldsToJson builds it and the library
            // dumps it, while FieldsToJsonText has to arrive at the identical bytes.
            const nlohmann::ordered_json tree = eng::FieldsToJson(fields, sample.references);
            // An indent of -1 gives the compact form and 2 the indented one. The replace handler
            // is needed because dump otherwise throws on the texts with bad UTF-8.
            EXPECT_EQ(eng::FieldsToJsonText(fields, eng::JsonLayout::Compact, sample.references),
                tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << sample.what << " with the text '" << text << "'";
            EXPECT_EQ(eng::FieldsToJsonText(fields, eng::JsonLayout::Indented, sample.references),
                tree.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << sample.what << " with the text '" << text << "', indented";
        }
    }
}

/// Reads the JSON into the record through a plan made on another record of its type, as template copies are read.
template <class Record> eng::IoResult ReadPlanned(Record& record, const nlohmann::ordered_json& json)
{
    // Serves only to make the plan. The plan can be used on another record of the type because
    // both list the same names in the same order.
    Record scratch;
    eng::Fields scratch_fields = eng::Fields::Of(scratch);
    std::optional<eng::JsonFieldPlan> plan = eng::PlanFieldsFromJson(scratch_fields, json);
    // Planning yields nothing when the JSON is not an object. The failure text then differs from
    // that of a read by name and fails the comparison.
    if (!plan) return eng::IoResult::Failure("no plan");
    eng::Fields fields = eng::Fields::Of(record);
    return eng::FieldsFromJson(fields, json, *plan);
}

TEST(JsonTest, APlannedReadSetsWhatAReadByNameSetsWithTheSameErrors)
{
    struct Case {
        const char* json;
        std::size_t planned; ///< Members the record lists.
    };
    // Planning looks at names, not at values: the third text counts 4 although three of its
    // members cannot be read, and "unknown" in the first is not counted.
    const Case cases[] = {
        { R"({"population":7,"name":"Khost","squads":[{"name":"A","soldiers":3}],"unknown":1})", 3 },
        { R"({"grid":[[1,2],[3]],"fill":{"r":0.5},"stance":"defensive","garrison":{"soldiers":4}})", 4 },
        { R"({"population":"many","support":0.25,"squads":[{"name":false}],"anchor":[1,2]})", 4 },
        { R"({"nothing":"known"})", 0 },
        { R"({})", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(c.json);
        Zone scratch;
        eng::Fields scratch_fields = eng::Fields::Of(scratch);
        std::optional<eng::JsonFieldPlan> plan = eng::PlanFieldsFromJson(scratch_fields, json);
        // A plan with no members is still a plan, as the last two texts show.
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->members.size(), c.planned);

        Zone by_name = json_test::FilledZone();
        eng::Fields by_name_fields = eng::Fields::Of(by_name);
        const eng::IoResult by_name_result = eng::FieldsFromJson(by_name_fields, json);
        // Both records start out filled the same way, so the final comparison also covers the
        // members the text does not name.
        Zone planned = json_test::FilledZone();
        const eng::IoResult planned_result = ReadPlanned(planned, json);
        EXPECT_EQ(planned_result.HasError(), by_name_result.HasError());
        EXPECT_EQ(planned_result.ErrorText(), by_name_result.ErrorText());
        EXPECT_EQ(eng::ToJsonText(planned), eng::ToJsonText(by_name));
    }
    Zone scratch;
    eng::Fields scratch_fields = eng::Fields::Of(scratch);
    // An array has no members to match, so there is no plan at all.
    EXPECT_FALSE(eng::PlanFieldsFromJson(scratch_fields, nlohmann::ordered_json::array()).has_value());
}

TEST(JsonTest, APlannedReadRunsTheSettersOfTheFieldsReadCleanlyInTheListingsOrder)
{
    const nlohmann::ordered_json json
        = nlohmann::ordered_json::parse(R"({"ids":[1,2],"stance":"Aggressive","version":"x","pace":2})");
    json_test::Pacing by_name;
    eng::Fields by_name_fields = eng::Fields::Of(by_name);
    const eng::IoResult by_name_result = eng::FieldsFromJson(by_name_fields, json);
    json_test::Pacing planned;
    const eng::IoResult planned_result = ReadPlanned(planned, json);
    // The text gives ids, stance, version, pace, but the setters run in the order of the listing.
    // The version is a text and cannot be read, so its setter does not run.
    EXPECT_EQ(planned.written, (std::vector<std::string> { "pace", "stance", "ids" }));
    EXPECT_EQ(planned.written, by_name.written);
    ASSERT_TRUE(planned_result.HasError());
    EXPECT_EQ(planned_result.ErrorText(), by_name_result.ErrorText());
    EXPECT_EQ(planned.pace, 2.0f);
    EXPECT_EQ(planned.stance, json_test::Stance::Aggressive);
}

TEST(JsonTest, FieldsListedOtherwiseThanThePlanAreReadByName)
{
    const nlohmann::ordered_json json
        = nlohmann::ordered_json::parse(R"({"version":3,"speed":2.5,"pace":1.5,"population":12})");
    Header header;
    eng::Fields header_fields = eng::Fields::Of(header);
    std::optional<eng::JsonFieldPlan> plan = eng::PlanFieldsFromJson(header_fields, json);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->members.size(), 2u); // "version" and "speed"

    // As long, but "pace" where the plan has "speed".
    json_test::Pacing pacing;
    eng::Fields pacing_fields = eng::Fields::Of(pacing);
    // The plan expects "speed" second. Followed by position alone it would put 2.5 into pace;
    // reading by name gives 1.5.
    ASSERT_FALSE(eng::FieldsFromJson(pacing_fields, json, *plan).HasError());
    EXPECT_EQ(pacing.version, 3);
    EXPECT_EQ(pacing.pace, 1.5f);
    // Stance and ids are not in the text, so their setters stay silent.
    EXPECT_EQ(pacing.written, (std::vector<std::string> { "version", "pace" }));

    // Of another length.
    Zone zone;
    eng::Fields zone_fields = eng::Fields::Of(zone);
    // Zone lists 21 members and Header 4. The population is unknown to the plan, so reading it at
    // all shows that the plan was set aside.
    ASSERT_FALSE(eng::FieldsFromJson(zone_fields, json, *plan).HasError());
    EXPECT_EQ(zone.population, 12);
}

} // namespace
