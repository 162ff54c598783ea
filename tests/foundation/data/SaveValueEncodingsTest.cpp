/*
 * Pins down the byte form of the values a save can hold, and what loading does with them when the
 * data is good, old or malformed. ExpectRoundTrip carries the central cases: it runs a save
 * function, compares the body with literal bytes, then runs a load function on the same data and
 * checks that nothing is left over. The same Serialize calls serve both directions, and the kind
 * of context decides whether a variable is written or filled. Malformed data is read inside
 * Context::RunPass, which turns an exception into an error value, while unknown enumeration texts
 * are only logged and so are checked through the log capture.
 */
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/Bytes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::Error;
using enum SerializationVersion;
using test_support::Bytes;

/// Saves with `save`, checks the body against `bytes`, loads with `load` and checks that the whole body
/// was consumed.
void ExpectRoundTrip(const std::function<void(Context&)>& save_values, const std::vector<uint8_t>& bytes,
    const std::function<void(Context&)>& load_values)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    save_values(save);
    EXPECT_EQ(save.Body().Bytes(), bytes);
    // Reads straight from the saving context, so no file is involved. The byte check above is not
    // fatal, so a wrong encoding still shows whether it can at least be read back.
    LoadContext load(save);
    const Error<> read = Context::RunPass([&] { load_values(load); });
    EXPECT_FALSE(read.HasError()) << read.error().value_or("");
    // A loader that reads too little would otherwise go unnoticed, and in a real save it would
    // shift every value after it.
    EXPECT_EQ(load.Stream().Remaining(), 0);
}

class SaveValueEncodingsTest : public ::testing::Test {
protected:
    // Captures the log for the length of one test, so the checks on reported errors see only that
    // test's messages.
    test_support::LogCapture log;
};

// ---- One table per kind: the bytes written and the value read back -----------------------------

TEST_F(SaveValueEncodingsTest, NumbersAreLittleEndianTwosComplementAndIeeeSingle)
{
    // Negative and many-digit values make a wrong byte order or a lost sign visible: -123456789 is
    // 0xF8A432EB and is stored as EB 32 A4 F8, and 1.5f is 0x3FC00000, stored as 00 00 C0 3F.
    uint8_t byte = 0xAB;
    int16_t shorty = -2;
    int32_t integer = -123456789;
    int64_t longy = -2;
    uint64_t ulongy = 0x0102030405060708ull;
    float real = 1.5f;
    ExpectRoundTrip(
        [&](Context& c) {
            c.Serialize(byte).Serialize(shorty).Serialize(integer).Serialize(longy).Serialize(ulongy).Serialize(real);
        },
        Bytes({ 0xAB, 0xFE, 0xFF, 0xEB, 0x32, 0xA4, 0xF8, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07,
            0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F }),
        [&](Context& c) {
            // The variables have the same types in the same order as on saving. Nothing in the
            // bytes names a type, so another order would read wrong values without an error.
            uint8_t b = 0;
            int16_t s = 0;
            int32_t i = 0;
            int64_t l = 0;
            uint64_t u = 0;
            float f = 0;
            c.Serialize(b).Serialize(s).Serialize(i).Serialize(l).Serialize(u).Serialize(f);
            EXPECT_EQ(b, 0xAB);
            EXPECT_EQ(s, -2);
            EXPECT_EQ(i, -123456789);
            EXPECT_EQ(l, -2);
            EXPECT_EQ(u, 0x0102030405060708ull);
            EXPECT_EQ(f, 1.5f);
        });
}

TEST_F(SaveValueEncodingsTest, StringsAreUtf8WithASevenBitLength)
{
    struct Case {
        std::string text;
        // The length counts bytes, not characters, in groups of seven bits from the lowest up,
        // with the high bit set while more follow. For 300 the low group is 0x2C, stored as 0xAC,
        // and the remaining 2 ends it; 20000 needs three groups. The step from 127 to 128 is where
        // a second byte begins.
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        { "", Bytes({ 0x00 }) },
        { "Khost", Bytes({ 0x05 }) },
        { "Zürich", Bytes({ 0x07 }) }, // the ü takes two bytes
        { std::string(127, 'a'), Bytes({ 0x7F }) },
        { std::string(128, 'b'), Bytes({ 0x80, 0x01 }) },
        { std::string(300, 'c'), Bytes({ 0xAC, 0x02 }) },
        { std::string(20000, 'd'), Bytes({ 0xA0, 0x9C, 0x01 }) },
    };
    for (const Case& c : cases) {
        // A copy, because Serialize takes a variable it could also fill, and the case itself is
        // const.
        std::string text = c.text;
        std::vector<uint8_t> bytes = c.prefix;
        bytes.insert(bytes.end(), c.text.begin(), c.text.end());
        ExpectRoundTrip([&](Context& ctx) { ctx.Serialize(text); }, bytes,
            [&](Context& ctx) {
                // Starts with a text to show that loading replaces it, also when the saved string
                // is empty.
                std::string read = "stale";
                ctx.Serialize(read);
                EXPECT_EQ(read, c.text);
            });
    }
}

TEST_F(SaveValueEncodingsTest, BoolsAreOneByteAndAnyNonZeroByteReadsTrue)
{
    bool yes = true;
    bool no = false;
    ExpectRoundTrip([&](Context& c) { c.Serialize(yes).Serialize(no); }, Bytes({ 0x01, 0x00 }),
        [&](Context& c) {
            EXPECT_TRUE(c.ReadBool());
            EXPECT_FALSE(c.ReadBool());
        });
    SaveContext save(V47_SIMPLIFICATION, false);
    // Writes the raw byte 0x7F, which saving a bool does not produce, to show that reading tests
    // for non-zero and not for 1.
    save.Write(uint8_t { 0x7F });
    LoadContext load(save);
    EXPECT_TRUE(load.ReadBool());
}

TEST_F(SaveValueEncodingsTest, VectorsAndColoursAreTheirFloatsInOrder)
{
    // Components follow each other as plain floats without a count: 2 + 3 + 4 of them, 36 bytes.
    // Colours are stored as four floats, not as bytes, so 0.25f comes back exactly.
    eng::Vector2 flat { 1.0f, 2.0f };
    eng::Vector3 point { 1.0f, 2.0f, 3.0f };
    eng::Color tint { 0.0f, 0.5f, 1.0f, 0.25f };
    ExpectRoundTrip([&](Context& c) { c.Serialize(flat).Serialize(point).Serialize(tint); },
        Bytes({ 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, 0,
            0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3E }),
        [&](Context& c) {
            EXPECT_EQ(c.ReadVector2(), (eng::Vector2 { 1, 2 }));
            EXPECT_EQ(c.ReadVector3(), (eng::Vector3 { 1, 2, 3 }));
            EXPECT_EQ(c.ReadColor(), (eng::Color { 0, 0.5f, 1, 0.25f }));
        });
}

TEST_F(SaveValueEncodingsTest, ListsAppendToWhatTheVariableHolds)
{
    // A list is a 32-bit count and then its elements. Here the count 2 is followed by 3.0f and
    // 4.0f.
    std::vector<float> saved = { 3.0f, 4.0f };
    std::vector<eng::Vector2> path = { { 1, 2 } };
    ExpectRoundTrip([&](Context& c) { c.SerializeList(saved).SerializeList(path); },
        Bytes({ 2, 0, 0, 0, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40, 1, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40 }),
        [&](Context& c) {
            // The variables already hold elements, and loading adds after them: { 1, 2 } becomes {
            // 1, 2, 3, 4 }. Code that wants only the saved elements must pass an empty vector.
            std::vector<float> loaded = { 1.0f, 2.0f };
            std::vector<eng::Vector2> points = { { 9, 9 } };
            c.SerializeList(loaded).SerializeList(points);
            EXPECT_EQ(loaded, (std::vector<float> { 1, 2, 3, 4 }));
            EXPECT_EQ(points, (std::vector<eng::Vector2> { { 9, 9 }, { 1, 2 } }));
        });
}

TEST_F(SaveValueEncodingsTest, ArraysReplaceTheVariable)
{
    // The layout is the same as for a list, a 32-bit count and then the elements, so only loading
    // tells the two apart. 70000 is 0x00011170 and is stored as 70 11 01 00.
    std::vector<uint8_t> blob = { 1, 2, 3 };
    std::vector<int16_t> shorts = { -1, 2 };
    std::vector<int32_t> ints = { 70000 };
    std::vector<float> floats = { 0.5f };
    ExpectRoundTrip([&](Context& c) { c.Serialize(blob).Serialize(shorts).Serialize(ints).Serialize(floats); },
        Bytes({ 3, 0, 0, 0, 1, 2, 3, 2, 0, 0, 0, 0xFF, 0xFF, 2, 0, 1, 0, 0, 0, 0x70, 0x11, 0x01, 0, 1, 0, 0, 0, 0, 0, 0,
            0x3F }),
        [&](Context& c) {
            // Longer than the saved array, to show that the old elements are dropped and the size
            // shrinks to the saved 3.
            std::vector<uint8_t> b = { 9, 9, 9, 9 };
            std::vector<int16_t> s = { 9 };
            std::vector<int32_t> i = { 9, 9 };
            std::vector<float> f = { 9 };
            c.Serialize(b).Serialize(s).Serialize(i).Serialize(f);
            EXPECT_EQ(b, (std::vector<uint8_t> { 1, 2, 3 }));
            EXPECT_EQ(s, (std::vector<int16_t> { -1, 2 }));
            EXPECT_EQ(i, (std::vector<int32_t> { 70000 }));
            EXPECT_EQ(f, (std::vector<float> { 0.5f }));
        });
}

TEST_F(SaveValueEncodingsTest, AByteArrayCutShortLoadsTheBytesThatAreThere)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    // The count promises 10 bytes, but only 4 follow. A byte array then loads those 4 without
    // failing the pass, unlike an array of 32-bit numbers, whose excessive count is an error in
    // the malformed cases below.
    save.Write(int32_t { 10 });
    // Goes through the stream and not through Serialize, which would put a second count before the
    // bytes.
    save.Stream().Write(Bytes({ 1, 2, 3, 4 }));
    LoadContext load(save);
    std::vector<uint8_t> blob;
    EXPECT_FALSE(Context::RunPass([&] { load.Serialize(blob); }).HasError());
    EXPECT_EQ(blob, (std::vector<uint8_t> { 1, 2, 3, 4 }));
}

TEST_F(SaveValueEncodingsTest, DateTimesKeepTheirTicksButNotTheirKind)
{
    DateTime moment = DateTime::FromUnixSeconds(1797584703, DateTimeKind::Utc); // 18 Dec 2026 09:05:03
    // A tick is 100 nanoseconds, so this is minus one hour; the negative value shows that the sign
    // survives.
    TimeSpan wait { -36000000000 };
    ExpectRoundTrip([&](Context& c) { c.Serialize(moment).Serialize(wait); },
        [&] {
            // Both values are plain 64-bit tick counts, 16 bytes together. Copying them from
            // memory gives the stored order on a little-endian machine.
            std::vector<uint8_t> bytes(16);
            const int64_t ticks[] = { moment.ticks, wait.ticks };
            std::memcpy(bytes.data(), ticks, 16);
            return bytes;
        }(),
        [&](Context& c) {
            const DateTime read = c.ReadDateTime();
            EXPECT_EQ(read.ticks, moment.ticks);
            // Saved as Utc but read as Unspecified, since the kind is not in the file. Code that
            // needs it has to set it again after loading.
            EXPECT_EQ(read.kind, DateTimeKind::Unspecified);
            EXPECT_EQ(c.ReadTimeSpan(), wait);
        });
}

TEST_F(SaveValueEncodingsTest, GuidsAreSixteenBytesWithTheFirstThreeGroupsLittleEndian)
{
    // The digits show the order: 00112233 is stored as 33 22 11 00, 4455 as 55 44 and 6677 as 77
    // 66, while the last eight bytes stay as written. The stored form starts with the count 16,
    // like a byte array.
    Guid id = *Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    ExpectRoundTrip([&](Context& c) { c.Serialize(id); },
        Bytes({ 16, 0, 0, 0, 0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
            0xFF }),
        [&](Context& c) { EXPECT_EQ(c.ReadGuid().ToString(), "00112233-4455-6677-8899-aabbccddeeff"); });
}

// ---- Malformed data fails the pass ---------------------------------------------------------------

struct MalformedCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Put into the stream as it is, without a count or prefix of its own.
    std::vector<uint8_t> body;
    std::function<void(Context&)> read;
};

// Not derived from SaveValueEncodingsTest, so the test captures the log itself.
class MalformedValue : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedValue, FailsThePassWithAClearError)
{
    test_support::LogCapture log;
    const MalformedCase& c = GetParam();
    SaveContext save(V47_SIMPLIFICATION, false);
    save.Stream().Write(c.body);
    LoadContext load(save);
    // The error must arrive as a value from RunPass. An exception that RunPass did not turn into
    // one would end the test here.
    const Error<> read = Context::RunPass([&] { c.read(load); });
    ASSERT_TRUE(read.HasError());
    EXPECT_FALSE(read.error()->empty());
    load.SeekEOF();
}

// Each body breaks one rule: two bytes where an integer needs four; a length of 16 with two
// characters; a length whose fifth byte still announces another; a Guid counting 15 bytes; ticks
// of -1; a count of 2147483647 with two bytes left; and a count of -1. The counts must be refused
// from the number itself, before anything relies on it.
INSTANTIATE_TEST_SUITE_P(Kinds, MalformedValue,
        ::testing::Values(MalformedCase { "IntegerPastTheEnd", Bytes({ 1, 2 }), [](Context& c) { c.ReadInt(); } },
            MalformedCase { "StringLongerThanTheData", Bytes({ 0x10, 'a', 'b' }), [](Context& c) { c.ReadString(); } },
            MalformedCase {
                "StringLengthOverflow", Bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), [](Context& c) { c.ReadString(); } },
            MalformedCase { "GuidWithAnotherCount", Bytes({ 15, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                            14, 15 }),
                [](Context& c) { c.ReadGuid(); } },
            MalformedCase { "DateTimeOutOfRange", Bytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }),
                [](Context& c) { c.ReadDateTime(); } },
            MalformedCase { "ArrayCountBeyondTheData", Bytes({ 0xFF, 0xFF, 0xFF, 0x7F, 1, 2 }),
                [](Context& c) {
                    std::vector<int32_t> v;
                    c.Serialize(v);
                } },
            MalformedCase { "NegativeListCount", Bytes({ 0xFF, 0xFF, 0xFF, 0xFF }),
                [](Context& c) {
                    std::vector<float> v;
                    c.SerializeList(v);
                } }),
        [](const ::testing::TestParamInfo<MalformedCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(SaveValueEncodingsTest, AnAbsentTextFailsTheSavePass)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    // Having no value differs from holding an empty string: there is no encoding for it, so the
    // save fails instead of writing a text that would load as something else.
    std::optional<std::string> absent;
    EXPECT_TRUE(Context::RunPass([&] { save.Serialize(absent); }).HasError());
    std::optional<std::string> present = "ok";
    EXPECT_FALSE(Context::RunPass([&] { save.Serialize(present); }).HasError());
}

// ---- Enumerations by name ------------------------------------------------------------------------

enum class EncodedDifficulty : int32_t { Casual = 0, Normal = 1, Brutal = 2, MegaBrutal = 3 };
// Lists the names SerializeEnum writes and looks up, with their numbers. The name, not the number,
// goes into the save, so renaming an entry makes older saves unreadable for that value.
ENG_ENUM(EncodedDifficulty, "Difficulty", { "Casual", 0 }, { "Normal", 1 }, { "Brutal", 2 }, { "MegaBrutal", 3 })

TEST_F(SaveValueEncodingsTest, EnumValuesAreStoredByNameAndReadInAnyCaseOrAsNumbers)
{
    EncodedDifficulty brutal = EncodedDifficulty::Brutal;
    // 7 has no name in the list, so it is written as the text "7" and read back through the
    // number.
    EncodedDifficulty unnamed = static_cast<EncodedDifficulty>(7);
    ExpectRoundTrip([&](Context& c) { c.SerializeEnum(brutal, true).SerializeEnum(unnamed, true); },
        Bytes({ 6, 'B', 'r', 'u', 't', 'a', 'l', 1, '7' }),
        [&](Context& c) {
            EncodedDifficulty a = EncodedDifficulty::Casual;
            EncodedDifficulty b = EncodedDifficulty::Casual;
            c.SerializeEnum(a, true).SerializeEnum(b, true);
            EXPECT_EQ(a, EncodedDifficulty::Brutal);
            EXPECT_EQ(b, static_cast<EncodedDifficulty>(7));
        });

    SaveContext save(V47_SIMPLIFICATION, false);
    // Three texts for three reads: the first ignores case and finds MegaBrutal, the second demands
    // the exact case and fails, and the third is no name at all.
    save.Write("megabrutal");
    save.Write("megabrutal");
    save.Write("Hardest");
    LoadContext load(save);
    EncodedDifficulty any_case = EncodedDifficulty::Casual;
    EncodedDifficulty exact_case = EncodedDifficulty::Normal;
    EncodedDifficulty unknown = EncodedDifficulty::Normal;
    // An unknown text is no failure of the pass: the variable keeps its value, an error is logged,
    // and the text has been consumed, so the next read starts in the right place.
    load.SerializeEnum(any_case, true).SerializeEnum(exact_case, false).SerializeEnum(unknown, true);
    EXPECT_EQ(any_case, EncodedDifficulty::MegaBrutal);
    EXPECT_EQ(exact_case, EncodedDifficulty::Normal);
    EXPECT_EQ(unknown, EncodedDifficulty::Normal);
    EXPECT_TRUE(log.Contains("Error", "Cannot parse enum value 'Hardest' into enum instance."));
    EXPECT_TRUE(log.Contains("Error", "Cannot parse enum value 'megabrutal' into enum instance."));
}

// ---- Optional objects and conditional blocks -----------------------------------------------------

struct Garrison : Serializable, ISerializeCompleted {
    int32_t troops = 0;
    // Counts the calls of SerializeComplete, so a test can tell whether and how often an object
    // was registered for completion.
    int completions = 0;
    void Serialize(Context& context, Phase) override { context.Serialize(troops); }
    void SerializeComplete(Context&, Phase) override { ++completions; }
};

TEST_F(SaveValueEncodingsTest, AnAbsentOptionalObjectIsOneZeroByteAndLeavesTheReaderAlone)
{
    // The flag byte comes first and the object's record follows only after a 1: null gives 0, and
    // 30 troops give 1, 30, 0, 0, 0.
    Garrison present;
    present.troops = 30;
    ExpectRoundTrip([&](Context& c) { c.SerializeNullable(nullptr).SerializeNullable(&present); },
        Bytes({ 0, 1, 30, 0, 0, 0 }),
        [&](Context& c) {
            // Passing an object does not mean it is filled. The saved flag is 0, so its 5 troops
            // stay, and the next read begins right after that one byte.
            Garrison untouched;
            untouched.troops = 5;
            Garrison loaded;
            c.SerializeNullable(&untouched).SerializeNullable(&loaded);
            EXPECT_EQ(untouched.troops, 5);
            EXPECT_EQ(loaded.troops, 30);
        });
}

TEST_F(SaveValueEncodingsTest, APresentOptionalObjectWithNothingToReadIntoFailsThePass)
{
    Garrison present;
    SaveContext save(V47_SIMPLIFICATION, false);
    save.SerializeNullable(&present);
    LoadContext load(save);
    // The flag says that a record follows, but there is no object to read it. The record carries
    // no length to skip it by, so going on would misread whatever comes after.
    EXPECT_TRUE(Context::RunPass([&] { load.SerializeNullable(nullptr); }).HasError());
    load.SeekEOF();
}

TEST_F(SaveValueEncodingsTest, AnOptionalObjectIsRegisteredForCompletionOncePerCall)
{
    Garrison garrison;
    SaveContext save(V47_SIMPLIFICATION, false);
    save.SerializeNullable(&garrison);
    // SerializeNullable only notes the object; the callback runs when Complete is called.
    // Registering it both for the optional and for the object inside would give 2 here.
    save.Complete();
    EXPECT_EQ(garrison.completions, 1);
}

TEST_F(SaveValueEncodingsTest, AConditionalBlockIsReadOnlyWhenItsFlagWasSaved)
{
    int32_t bonus = 250;
    ExpectRoundTrip(
        [&](Context& c) {
            // On saving, the condition is written as one byte and the block runs only when it is
            // true. The result tells whether it ran.
            EXPECT_FALSE(c.IfTrueDuringSave(false, [&] { c.Serialize(bonus); }));
            EXPECT_TRUE(c.IfTrueDuringSave(true, [&] { c.Serialize(bonus); }));
        },
        Bytes({ 0, 1, 0xFA, 0, 0, 0 }),
        [&](Context& c) {
            int32_t first = -1;
            int32_t second = -1;
            // On loading, the condition passed in is ignored and the saved flag decides. Both
            // arguments are the opposite of what was saved, yet the first block is skipped and the
            // second reads 250.
            EXPECT_FALSE(c.IfTrueDuringSave(true, [&] { c.Serialize(first); }));
            EXPECT_TRUE(c.IfTrueDuringSave(false, [&] { c.Serialize(second); }));
            EXPECT_EQ(first, -1);
            EXPECT_EQ(second, 250);
        });
}

TEST_F(SaveValueEncodingsTest, ArraysOfObjectsAreTheirRecordsWithoutACount)
{
    Garrison saved[2];
    saved[0].troops = 1;
    saved[1].troops = 2;
    // Without a count the reader must pass a span of the same length as the writer did; nothing in
    // the data would reveal a difference.
    ExpectRoundTrip([&](Context& c) { c.SerializeEach(std::span(saved)); }, Bytes({ 1, 0, 0, 0, 2, 0, 0, 0 }),
        [&](Context& c) {
            Garrison loaded[2];
            c.SerializeEach(std::span(loaded));
            EXPECT_EQ(loaded[0].troops, 1);
            EXPECT_EQ(loaded[1].troops, 2);
            c.Complete();
            // Objects serialized this way are not registered for completion, unlike those given to
            // SerializeNullable, so Complete does not call them back.
            EXPECT_EQ(loaded[0].completions, 0);
        });
}

// ---- Objects stored by their fields --------------------------------------------------------------

struct ZoneBonus {
    int32_t income = 0;
    float stability = 0.0f;
    bool coastal = false;
    int32_t harbours = 0; ///< Stored from V41_ORCHARD on.
    std::string label;

    // One list of fields serves saving and loading. Versions that store field by field follow its
    // order, so inserting or moving an entry changes their layout; a new one needs Since() to keep
    // older saves readable.
    void Reflect(eng::Fields& f)
    {
        f.Add("income", income);
        f.Add("stability", stability);
        f.Add("coastal", coastal);
        f.Add("harbours", harbours).Since(VersionNumber(V41_ORCHARD));
        f.Add("label", label);
    }
};

TEST_F(SaveValueEncodingsTest, OldVersionsStoreNumberFieldsOneByOneInTheirVersions)
{
    ZoneBonus saved { 120, 0.5f, true, 3, "north" };
    SaveContext save(V36, false);
    save.SerializeByFields(saved);
    // income, stability, coastal; harbours is newer than V36 and texts are not stored this way.
    EXPECT_EQ(save.Body().Bytes(), Bytes({ 120, 0, 0, 0, 0, 0, 0, 0x3F, 1 }));

    LoadContext load(save);
    // The start values of harbours and label are ones the save does not hold, so finding them
    // unchanged proves that loading left both fields alone.
    ZoneBonus loaded { 0, 0, false, 99, "kept" };
    ASSERT_FALSE(Context::RunPass([&] { load.SerializeByFields(loaded); }).HasError());
    EXPECT_EQ(loaded.income, 120);
    EXPECT_EQ(loaded.stability, 0.5f);
    EXPECT_TRUE(loaded.coastal);
    EXPECT_EQ(loaded.harbours, 99);
    EXPECT_EQ(loaded.label, "kept");
    EXPECT_EQ(load.Stream().Remaining(), 0);
}

struct MarkedText {
    std::string motto;
    // The text is marked with a version that V36 already includes, so unlike an unmarked text it
    // claims a place in the old format, which cannot store texts.
    void Reflect(eng::Fields& f) { f.Add("motto", motto).Since(VersionNumber(V30)); }
};

TEST_F(SaveValueEncodingsTest, AMarkedFieldOfAnUnsupportedKindIsReportedWhenLoadingOldVersions)
{
    MarkedText saved { "hold" };
    SaveContext save(V36, false);
    save.SerializeByFields(saved);
    // Saving leaves the field out without any message; the error comes only from loading, and it
    // is logged and does not throw.
    EXPECT_EQ(save.BodyLength(), 0);
    EXPECT_TRUE(log.At("Error").empty());
    LoadContext load(save);
    MarkedText loaded;
    load.SerializeByFields(loaded);
    EXPECT_TRUE(log.Contains("Error", "Unable to Serialize value \"motto\". Field type \"string\" is not supported"));
}

TEST_F(SaveValueEncodingsTest, NewerVersionsStoreTheObjectAsOneJsonText)
{
    ZoneBonus saved { -5, 2.25f, false, 4, "Ünïcode" };
    SaveContext save(V39, false);
    save.SerializeByFields(saved);
    LoadContext load(save);
    // Reads the object as a plain string to look at the JSON itself. A second context on the same
    // save then loads it as an object, since this one has already moved past it.
    const std::string json = load.ReadString();
    // V39 is older than the V41_ORCHARD of this field, yet harbours is stored: the Since() limit
    // applies to the field-by-field form and not to JSON, where fields are found by name.
    EXPECT_NE(json.find("\"harbours\":4"), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\":\"Ünïcode\""), std::string::npos) << json;

    LoadContext again(save);
    ZoneBonus loaded;
    ASSERT_FALSE(Context::RunPass([&] { again.SerializeByFields(loaded); }).HasError());
    EXPECT_EQ(loaded.income, -5);
    EXPECT_EQ(loaded.stability, 2.25f);
    EXPECT_EQ(loaded.harbours, 4);
    EXPECT_EQ(loaded.label, "Ünïcode");
}

TEST_F(SaveValueEncodingsTest, JsonNamingOnlySomeFieldsLeavesTheOthersAndBrokenJsonFailsThePass)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    // Names a single field, so the other members must keep the values they had before. That lets a
    // save lack fields which were added later.
    save.Write(std::string(R"({"income":7})"));
    save.Write(std::string("{not json"));
    LoadContext load(save);
    ZoneBonus loaded { 1, 1.0f, true, 1, "same" };
    ASSERT_FALSE(Context::RunPass([&] { load.SerializeByFields(loaded); }).HasError());
    EXPECT_EQ(loaded.income, 7);
    EXPECT_EQ(loaded.label, "same");
    // The same call on the second text must fail the pass: broken JSON is an error, not an object
    // without fields.
    EXPECT_TRUE(Context::RunPass([&] { load.SerializeByFields(loaded); }).HasError());
}

TEST_F(SaveValueEncodingsTest, SaveLoadSaveGivesTheSameBytes)
{
    // Gathers several kinds of value in one chapter, so that an encoding that disturbs its
    // neighbours would show.
    struct Everything : Serializable {
        int32_t a = 0;
        std::string b;
        std::vector<float> c;
        Guid d;
        eng::Color e;
        EncodedDifficulty f = EncodedDifficulty::Casual;
        void Serialize(Context& context, Phase) override
        {
            context.Chapter("Everything");
            context.Serialize(a).Serialize(b).SerializeList(c).Serialize(d).Serialize(e).SerializeEnum(f, true);
        }
    };
    Everything original;
    original.a = 42;
    original.b = "operation";
    original.c = { 1, 2 };
    original.d = *Guid::Parse("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    original.e = { 0.1f, 0.2f, 0.3f, 0.4f };
    original.f = EncodedDifficulty::MegaBrutal;
    SaveContext first(V47_SIMPLIFICATION, false);
    first.Serialize(original);
    LoadContext load(first);
    // Its list is empty, which matters because SerializeList appends: elements already there would
    // be written out again and the files would differ.
    Everything copy;
    ASSERT_FALSE(Context::RunPass([&] { load.Serialize(copy); }).HasError());
    SaveContext second(V47_SIMPLIFICATION, false);
    second.Serialize(copy);
    // Comparing the two files needs no comparison operator for the struct, and it covers the
    // chapter data as well as the values.
    EXPECT_EQ(first.ToFileBytes(), second.ToFileBytes());
}

} // namespace
} // namespace korvun::engine
