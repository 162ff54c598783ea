#include "foundation/core/Rand.h"
#include "foundation/core/RandDraws.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::Error;

uint32_t StateAfterSteps(uint32_t state, int steps)
{
    for (int i = 0; i < steps; ++i)
        state = Rand::Step(state);
    return state;
}

// ---- Pinned sequences -----------------------------------------------------------------------------

struct SeedCase {
    int32_t seed;
    uint32_t state;
    std::array<int32_t, 5> ints; // RandomInt(0, 100)
};

class RandSeedSequence : public ::testing::TestWithParam<SeedCase> { };

TEST_P(RandSeedSequence, SeedGivesItsStateAndIntegerSequence)
{
    const SeedCase& c = GetParam();
    Rand rng(c.seed);
    EXPECT_EQ(rng.GetState(), c.state);
    for (int32_t expected : c.ints)
        EXPECT_EQ(rng.RandomInt(0, 100), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandSeedSequence,
    ::testing::Values(SeedCase { 0, 0x506FC838u, { 31, 51, 36, 13, 99 } },
        SeedCase { 42, 0xC4DA88EAu, { 76, 17, 49, 5, 49 } }, SeedCase { 1, 0x89D4C097u, { 53, 16, 96, 52, 67 } },
        SeedCase { 12345, 0x3B864D52u, { 23, 71, 93, 17, 68 } },
        SeedCase { std::numeric_limits<int32_t>::min(), 0xCCB24D43u, { 79, 14, 27, 41, 62 } },
        SeedCase { std::numeric_limits<int32_t>::max(), 0x7CD01564u, { 48, 69, 20, 2, 98 } },
        // -1 + 62 hashes to 0, the fixed point of the step: every draw gives its lower bound.
        SeedCase { -1, 0u, { 0, 0, 0, 0, 0 } }));

TEST(RandFloat, SequencesCarryTheTopBitsOfTheState)
{
    struct Case {
        int32_t seed;
        std::array<float, 4> floats;
    };
    const Case cases[] = {
        { 0, { 0.3142056465148926f, 0.5175025463104248f, 0.36921703815460205f, 0.13023054599761963f } },
        { 42, { 0.7689595222473145f, 0.17663204669952393f, 0.49615049362182617f, 0.055725932121276855f } },
        { 7, { 0.9982116222381592f, 0.39022207260131836f, 0.7973306179046631f, 0.5182701349258423f } },
    };
    for (const Case& c : cases) {
        Rand rng(c.seed);
        for (float expected : c.floats)
            EXPECT_EQ(rng.RandomFloat(0.0f, 1.0f), expected) << "seed " << c.seed;
    }
}

TEST(RandLong, SequencesAreTheBitPatternOfADoubleInTheUnitRange)
{
    struct Case {
        int32_t seed;
        std::array<int64_t, 3> longs;
    };
    const Case cases[] = {
        { 0, { 4599331837593793584, 4600322842596945276, 4607168090289070520 } },
        { 42, { 4605101392375285330, 4602609474124921572, 4602537607095552992 } },
    };
    for (const Case& c : cases) {
        Rand rng(c.seed);
        for (int64_t expected : c.longs)
            EXPECT_EQ(rng.RandomLong(), expected) << "seed " << c.seed;
    }
}

TEST(RandLong, StaysNonNegativeAndBelowTheExponentOfOne)
{
    Rand rng(99);
    for (int i = 0; i < 10000; ++i) {
        const int64_t v = rng.RandomLong();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 0x3FF0000000000000);
        const double d = std::bit_cast<double>(v);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandInt, WrapsAcrossTheWholeIntegerRange)
{
    Rand rng(42);
    EXPECT_EQ(rng.RandomInt(-10, 10), 5);
    EXPECT_EQ(rng.RandomInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()), -1388854488);
}

TEST(RandInt, EqualBoundsGiveTheBoundAndStillStep)
{
    Rand rng(3);
    const uint32_t before = rng.GetState();
    EXPECT_EQ(rng.RandomInt(5, 5), 5);
    EXPECT_EQ(rng.GetState(), Rand::Step(before));
}

TEST(RandRanges, UpperBoundsAreExcludedExceptForTheInclusiveForm)
{
    Rand rng(2024);
    bool reached_upper = false;
    for (int i = 0; i < 20000; ++i) {
        const int32_t v = rng.RandomInt(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        const float f = rng.RandomFloat(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
    Rand::Default().Seed(2024);
    for (int i = 0; i < 2000 && !reached_upper; ++i) {
        const int32_t v = Rand1::Int(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 4);
        reached_upper = v == 4;
    }
    EXPECT_TRUE(reached_upper);
}

TEST(RandChance, ZeroNeverHoldsAndOneAlwaysDoes)
{
    Rand rng(5);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_FALSE(rng.Chance(0.0f));
        ASSERT_TRUE(rng.Chance(1.0f));
    }
}

TEST(RandDraws, GiveTheGeneratorsOwnNumbersAndLeaveItWhereItsOwnDrawsWould)
{
    for (int32_t seed : { 1, 7, 42 }) {
        Rand own(seed);
        Rand drawn(seed);
        std::vector<float> expected, got;
        for (int i = 0; i < 50; ++i) {
            expected.push_back(static_cast<float>(own.RandomInt(-3, 90)));
            expected.push_back(own.RandomFloat(0.5f, 2.0f));
            expected.push_back(own.Chance(0.1005f) ? 1.0f : 0.0f);
        }
        {
            RandDraws draws(drawn);
            for (int i = 0; i < 50; ++i) {
                got.push_back(static_cast<float>(draws.RandomInt(-3, 90)));
                got.push_back(draws.RandomFloat(0.5f, 2.0f));
                got.push_back(draws.Chance(0.1005f) ? 1.0f : 0.0f);
            }
        }
        EXPECT_EQ(got, expected) << "seed " << seed;
        EXPECT_EQ(drawn.GetState(), own.GetState()) << "seed " << seed;
        EXPECT_EQ(drawn.RandomInt(0, 1000), own.RandomInt(0, 1000)) << "seed " << seed;
    }
}

TEST(RandDraws, OddsHoldOnExactlyTheDrawsTheirProbabilityHoldsOn)
{
    constexpr int64_t kSteps = int64_t { 1 } << 23;
    const float step = 1.0f / static_cast<float>(kSteps);
    const float probabilities[] = { -0.25f, 0.0f, std::numeric_limits<float>::denorm_min(), step, 3.0f * step,
        std::nextafter(3.0f * step, 1.0f), std::nextafter(3.0f * step, 0.0f), 0.1f, 0.1005f, 0.5f,
        std::nextafter(1.0f, 0.0f), 1.0f, 1.5f, std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN() };
    for (const float p : probabilities) {
        SCOPED_TRACE(testing::Message() << "probability " << p);
        const RandDraws::Odds odds(p);
        // A draw's unit float comes from the top 23 bits of the state: the states whose bits lie at the
        // probability's own step and next to it, and at the ends of the range.
        const double at = std::isnan(p)
            ? 0.0
            : std::clamp(static_cast<double>(p) * static_cast<double>(kSteps), 0.0, static_cast<double>(kSteps - 1));
        const int64_t near = static_cast<int64_t>(at);
        for (const int64_t top : { int64_t { 0 }, int64_t { 1 }, near - 1, near, near + 1, kSteps - 1 }) {
            if (top < 0 || top >= kSteps) continue;
            const uint32_t state = (static_cast<uint32_t>(top) << 9) | 1u;
            Rand own(1);
            own.SetState(state);
            Rand drawn(1);
            drawn.SetState(state);
            const bool expected = own.Chance(p);
            bool got = !expected;
            {
                RandDraws draws(drawn);
                got = draws.Chance(odds);
            }
            EXPECT_EQ(got, expected) << "top bits " << top;
            EXPECT_EQ(drawn.GetState(), own.GetState()) << "top bits " << top;
        }
        for (int32_t seed : { 1, 7, 42 }) {
            Rand own(seed);
            Rand drawn(seed);
            RandDraws draws(drawn);
            for (int i = 0; i < 2000; ++i)
                ASSERT_EQ(draws.Chance(odds), own.Chance(p)) << "seed " << seed << " draw " << i;
        }
    }
}

// ---- Draw counts -----------------------------------------------------------------------------------

struct DrawCountCase {
    const char* name;
    std::function<void(Rand&)> draw;
    int steps;
};

class RandDrawCount : public ::testing::TestWithParam<DrawCountCase> { };

TEST_P(RandDrawCount, EachOperationTakesItsFixedNumberOfSteps)
{
    const DrawCountCase& c = GetParam();
    for (int32_t seed : { 1, 2, 3, 42, 1000 }) {
        Rand rng(seed);
        const uint32_t before = rng.GetState();
        c.draw(rng);
        EXPECT_EQ(rng.GetState(), StateAfterSteps(before, c.steps)) << c.name << " seed " << seed;
    }
}

const std::vector<int32_t> FourItems = { 10, 20, 30, 40 };

INSTANTIATE_TEST_SUITE_P(Operations, RandDrawCount,
    ::testing::Values(DrawCountCase { "RandomInt", [](Rand& r) { r.RandomInt(0, 10); }, 1 },
        DrawCountCase { "RandomFloat", [](Rand& r) { r.RandomFloat(0, 10); }, 1 },
        DrawCountCase { "RandomLong", [](Rand& r) { r.RandomLong(); }, 2 },
        DrawCountCase { "RandomBool", [](Rand& r) { r.RandomBool(); }, 1 },
        DrawCountCase { "RandomSign", [](Rand& r) { r.RandomSign(); }, 1 },
        DrawCountCase { "Chance", [](Rand& r) { r.Chance(0.3f); }, 1 },
        DrawCountCase { "RandomByte", [](Rand& r) { r.RandomByte(0, 300); }, 1 },
        DrawCountCase { "RandomColor all drawn", [](Rand& r) { r.RandomColor(); }, 3 },
        DrawCountCase { "RandomColor hue given", [](Rand& r) { r.RandomColor(0.25f, -1.0f, -1.0f); }, 2 },
        DrawCountCase { "RandomColor none drawn", [](Rand& r) { r.RandomColor(0.25f, 0.5f, 0.75f); }, 0 },
        DrawCountCase { "NextNormal equal bounds", [](Rand& r) { r.NextNormal(3, 3, 1); }, 0 },
        DrawCountCase { "PickOne without items", [](Rand& r) { r.PickOne<int32_t>(7, {}); }, 1 }),
    [](const ::testing::TestParamInfo<DrawCountCase>& param_info) {
        std::string name = param_info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(RandPickOne, FirstHasOddsOneInNPlusOneElseOneMoreDrawPicksAnItem)
{
    for (int32_t seed = 0; seed < 200; ++seed) {
        Rand rng(seed);
        Rand replay(seed);
        const int32_t picked = rng.PickOne<int32_t>(99, FourItems);
        if (replay.Chance(1.0f / 5.0f)) {
            EXPECT_EQ(picked, 99);
        } else {
            EXPECT_EQ(picked, FourItems[static_cast<size_t>(replay.RandomInt(0, 4))]);
        }
        EXPECT_EQ(rng.GetState(), replay.GetState());
    }
}

TEST(RandPickOne, WithoutItemsAlwaysGivesFirst)
{
    Rand rng(8);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rng.PickOne<int32_t>(5, {}), 5);
}

// ---- Normal values ---------------------------------------------------------------------------------

TEST(RandNormal, MarsagliaPolarMatchesItsFormulaOverTheDrawnPair)
{
    for (int32_t seed = 0; seed < 50; ++seed) {
        Rand rng(seed);
        Rand replay(seed);
        const float value = rng.MarsagliaPolar();
        float u = 0.0f;
        float s = 0.0f;
        do {
            u = 2.0f * replay.RandomFloat(0, 1) - 1.0f;
            const float v = 2.0f * replay.RandomFloat(0, 1) - 1.0f;
            s = u * u + v * v;
        } while (s >= 1.0f || s == 0.0f);
        EXPECT_EQ(value, std::sqrt((std::log(s) * -2.0f) / s) * u);
        EXPECT_EQ(rng.GetState(), replay.GetState());
    }
}

TEST(RandNormal, ValuesLieStrictlyInsideTheBounds)
{
    test_support::LogCapture log;
    Rand rng(17);
    for (int i = 0; i < 2000; ++i) {
        const float v = rng.NextNormal(10.0f, 20.0f, 3.0f);
        ASSERT_GT(v, 10.0f);
        ASSERT_LT(v, 20.0f);
    }
}

TEST(RandNormal, EqualBoundsGiveTheBoundWithoutDrawing)
{
    Rand rng(4);
    const uint32_t before = rng.GetState();
    EXPECT_EQ(rng.NextNormal(3.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(rng.Normal(3.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(rng.GetState(), before);
}

TEST(RandNormal, ReversedBoundsTimeOutWithAWarningAndAUniformValue)
{
    test_support::LogCapture log;
    Rand rng(11);
    const float v = rng.NextNormal(5.0f, 1.0f, 1.0f);
    EXPECT_LE(v, 5.0f);
    EXPECT_GT(v, 1.0f);
    EXPECT_TRUE(log.Contains("Warning", "NextNormal timeout, min: 5.000000 max: 1.000000. Returning uniform instead."));
}

// ---- Colours ---------------------------------------------------------------------------------------

TEST(RandColor, GivenComponentsConvertFromHsvWithAlphaOne)
{
    Rand rng(1);
    EXPECT_EQ(rng.RandomColor(0.0f, 1.0f, 1.0f), (eng::Color { 1, 0, 0, 1 }));
    EXPECT_EQ(rng.RandomColor(1.0f / 3.0f, 1.0f, 1.0f).g, 1.0f);
    EXPECT_EQ(rng.RandomColor(0.5f, 0.0f, 0.25f), (eng::Color { 0.25f, 0.25f, 0.25f, 1 }));
}

TEST(RandColor, NegativeComponentsAreDrawnInHueSaturationValueOrder)
{
    Rand rng(9);
    Rand replay(9);
    const eng::Color drawn = rng.RandomColor(-1.0f, 1.0f, -1.0f);
    const float h = replay.RandomFloat(0, 1);
    const float v = replay.RandomFloat(0, 1);
    EXPECT_EQ(drawn, replay.RandomColor(h, 1.0f, v));
}

// ---- Enumerations ----------------------------------------------------------------------------------

enum class Weather : int32_t { Rain = 2, Dust = -1, Clear = 0 };
constexpr EnumEntry<Weather> WeatherEntries[]
    = { { Weather::Rain, "Rain" }, { Weather::Dust, "Dust" }, { Weather::Clear, "Clear" } };
constexpr std::span<const EnumEntry<Weather>> EnumEntries(Weather)
{
    return WeatherEntries;
}

TEST(RandEnumeration, IndexesValuesInAscendingUnsignedOrder)
{
    // Read as unsigned, -1 is the largest value: Clear, Rain, Dust.
    const Weather by_index[] = { Weather::Clear, Weather::Rain, Weather::Dust };
    for (int32_t seed = 0; seed < 30; ++seed) {
        Rand rng(seed);
        Rand replay(seed);
        EXPECT_EQ(rng.Enumeration<Weather>(), by_index[replay.RandomInt(0, 3)]);
    }
}

// ---- Shared generator shortcuts --------------------------------------------------------------------

TEST(RandShortcuts, DrawFromTheSharedGeneratorXFirst)
{
    Rand::Default().Seed(77);
    Rand replay(77);
    const eng::Vector2 v = Rand::Vector(-1.0f, 1.0f);
    EXPECT_EQ(v.x, replay.RandomFloat(-1.0f, 1.0f));
    EXPECT_EQ(v.y, replay.RandomFloat(-1.0f, 1.0f));
    const eng::Vector3 w = Rand::Vector3();
    EXPECT_EQ(w.x, replay.RandomFloat(0, 1));
    EXPECT_EQ(w.y, replay.RandomFloat(0, 1));
    EXPECT_EQ(w.z, replay.RandomFloat(0, 1));
    const eng::Vector2 boxed = Rand::Vector(eng::Vector2 { 0, 10 }, eng::Vector2 { 1, 20 });
    EXPECT_EQ(boxed.x, replay.RandomFloat(0, 1));
    EXPECT_EQ(boxed.y, replay.RandomFloat(10, 20));
    EXPECT_EQ(Rand::Int(0, 1000), replay.RandomInt(0, 1000));
    EXPECT_EQ(Rand::Bool(), replay.RandomFloat(0, 1) > 0.5f);
    EXPECT_EQ(Rand::Default().GetState(), replay.GetState());
}

// ---- Save record -----------------------------------------------------------------------------------

TEST(RandSaveRecord, RestoresTheExactStateSoTheNextDrawsRepeat)
{
    test_support::LogCapture log;
    Rand rng(123);
    rng.RandomInt(0, 10);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Chapter("rng");
    save.Serialize(rng);
    int32_t after = 5;
    save.Serialize(after);

    std::vector<int32_t> expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back(rng.RandomInt(0, 1000));

    LoadContext load(save);
    Rand restored(999);
    int32_t after_read = 0;
    const Error<> read = Context::RunPass([&] {
        ASSERT_TRUE(load.Chapter("rng"));
        load.Serialize(restored);
        load.Serialize(after_read);
    });
    ASSERT_FALSE(read.HasError()) << *read.error();
    EXPECT_EQ(after_read, 5);
    for (int32_t e : expected)
        EXPECT_EQ(restored.RandomInt(0, 1000), e);
}

TEST(RandSaveRecord, HoldsTheMarkerThenOneBinaryRecordWithAStateMember)
{
    test_support::LogCapture log;
    Rand rng(0);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(rng);
    const std::vector<uint8_t>& body = save.Body().Bytes();
    const std::string marker = "rng_quellmark_1996_tavi_v2";
    ASSERT_GT(body.size(), marker.size() + 1);
    EXPECT_EQ(body[0], marker.size());
    EXPECT_EQ(std::string(body.begin() + 1, body.begin() + 1 + static_cast<std::ptrdiff_t>(marker.size())), marker);
    // The binary record: its header record first, the state's four bytes and the message end last.
    const size_t record = 1 + marker.size();
    EXPECT_EQ(body[record], 0x00);
    EXPECT_EQ(body.back(), 0x0B);
    const size_t state_at = body.size() - 5;
    const uint32_t state = static_cast<uint32_t>(body[state_at]) | (static_cast<uint32_t>(body[state_at + 1]) << 8)
        | (static_cast<uint32_t>(body[state_at + 2]) << 16) | (static_cast<uint32_t>(body[state_at + 3]) << 24);
    EXPECT_EQ(state, 0x506FC838u);
}

TEST(RandSaveRecord, OlderVersionsHoldOnlyTheMarkerOrNothing)
{
    test_support::LogCapture log;
    struct Case {
        SerializationVersion version;
        size_t body_bytes;
    };
    const Case cases[] = { { SerializationVersion::V26, 0 }, { SerializationVersion::V27, 27 },
        { SerializationVersion::V45_DYNPERKSAVING, 27 } };
    for (const Case& c : cases) {
        Rand rng(5);
        SaveContext save(c.version, false);
        save.Serialize(rng);
        EXPECT_EQ(save.BodyLength(), static_cast<int64_t>(c.body_bytes));

        LoadContext load(save);
        Rand restored(6);
        const uint32_t untouched = restored.GetState();
        EXPECT_FALSE(Context::RunPass([&] { load.Serialize(restored); }).HasError());
        EXPECT_EQ(restored.GetState(), untouched);
        EXPECT_EQ(load.Stream().Remaining(), 0);
    }
}

TEST(RandSaveRecord, AnotherObjectInTheRecordFailsTheLoad)
{
    test_support::LogCapture log;
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Write("rng_quellmark_1996_tavi_v2");
    // A well-formed record whose one member is not the state.
    Rand rng(1);
    SaveContext other(SerializationVersion::V47_SIMPLIFICATION, false);
    other.Serialize(rng);
    std::vector<uint8_t> bytes = other.Body().Bytes();
    const std::string member = "state";
    auto at = std::search(bytes.begin(), bytes.end(), member.begin(), member.end());
    ASSERT_NE(at, bytes.end());
    *at = 'S';
    save.Stream().Write(std::span<const uint8_t>(bytes).subspan(27));

    LoadContext load(save);
    Rand restored(2);
    const uint32_t before = restored.GetState();
    const Error<> read = Context::RunPass([&] { load.Serialize(restored); });
    EXPECT_TRUE(read.HasError());
    EXPECT_EQ(restored.GetState(), before);
    load.SeekEOF();
}

TEST(RandSaveRecord, DamagedOrCutRecordsFailTheLoadWithoutCrashing)
{
    test_support::LogCapture log;
    Rand rng(77);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(rng);
    const std::vector<uint8_t> body = save.Body().Bytes();
    int refused = 0;
    for (size_t at = 0; at <= body.size(); ++at) {
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<uint8_t> damaged = body;
            if (variant == 0)
                damaged.resize(at); // cut
            else if (at < body.size())
                damaged[at] = variant == 1 ? 0xFF : 0x00;
            SaveContext holder(SerializationVersion::V47_SIMPLIFICATION, false);
            holder.Stream().Write(damaged);
            LoadContext load(holder);
            Rand restored(1);
            const bool failed = Context::RunPass([&] { load.Serialize(restored); }).HasError();
            refused += failed ? 1 : 0;
            const bool whole_record = !failed && variant == 0;
            EXPECT_TRUE(!whole_record || restored.GetState() == rng.GetState()) << "cut at " << at;
            load.SeekEOF();
        }
    }
    EXPECT_GE(refused, static_cast<int>(body.size()));
}

} // namespace
} // namespace korvun::engine
