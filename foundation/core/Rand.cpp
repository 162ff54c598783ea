/*
 * Draws random numbers, colours, vectors and normal values from a generator whose whole saved
 * state is one 32-bit number. The IRand helpers build on RandomInt and RandomFloat, which Rand
 * answers through RandDraws; the static functions use one shared generator. Since each draw moves
 * the state on, the number and order of draws decide all later results, and changing either
 * changes what a seed produces.
 */
#include "foundation/core/Rand.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandDraws.h"
#include "foundation/data/Context.h"
#include "foundation/data/NrbfRecord.h"

#include "eng/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace korvun::engine {

namespace {

constexpr std::string_view StateMarker = "rng_quellmark_1996_tavi_v2";
// Names inside the binary state record; readers look only at the member.
constexpr std::string_view StateLibrary = "Korvun.Foundation, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view StateClass = "korvun.engine.XorShift32+State";
constexpr std::string_view StateMember = "state";

/// Milliseconds of the engine's clock: the machine's uptime in the window, virtual time in headless runs, so
/// an unseeded generator made during a seeded headless game draws the same every run.
uint32_t SystemTickCount()
{
    const double milliseconds = eng::Engine::CurrentClock().RealSeconds() * 1000.0;
    // Negative time is cut to 0 because converting it to unsigned would be undefined. The low 32
    // bits wrap after about 49.7 days, and generators made within the same millisecond start
    // alike.
    return static_cast<uint32_t>(static_cast<uint64_t>(std::max(milliseconds, 0.0)));
}

} // namespace

// ---- IRand ------------------------------------------------------------------------------------------------

eng::Color IRand::RandomColor(float h, float s, float v)
{
    // A negative component asks for a random one. Only those draw, in the order h, s, v, so (0.3,
    // -1, 1) uses up a single draw.
    if (h < 0.0f) h = RandomFloat(0.0f, 1.0f);
    if (s < 0.0f) s = RandomFloat(0.0f, 1.0f);
    if (v < 0.0f) v = RandomFloat(0.0f, 1.0f);
    return Colors::HSVToRGB(h, s, v);
}

bool IRand::RandomBool()
{
    return RandomFloat(0.0f, 1.0f) > 0.5f;
}

int32_t IRand::RandomSign()
{
    return RandomFloat(0.0f, 1.0f) > 0.5f ? 1 : -1;
}

bool IRand::Chance(float probability)
{
    return RandomFloat(0.0f, 1.0f) < probability;
}

uint8_t IRand::RandomByte(int32_t min, int32_t max)
{
    // Keeps the low 8 bits: a drawn 300 becomes 44.
    return static_cast<uint8_t>(RandomInt(min, max));
}

float IRand::MarsagliaPolar()
{
    float u = 0.0f;
    float s = 0.0f;
    // Picks points in the square from -1 to 1 until one lies inside the unit circle. The exact
    // centre is refused too, as s = 0 would break the logarithm and the division. Each try costs
    // two draws, so the total varies.
    do {
        u = 2.0f * RandomFloat(0.0f, 1.0f) - 1.0f;
        const float v = 2.0f * RandomFloat(0.0f, 1.0f) - 1.0f;
        s = u * u + v * v;
    } while (s >= 1.0f || s == 0.0f);
    return std::sqrt((std::log(s) * -2.0f) / s) * u;
}

float IRand::NextNormal(float min, float max, float deviation)
{
    // The strict bounds below could never be met here; this returns without drawing.
    if (min == max) return min;
    const float mean = min * 0.5f + max * 0.5f;
    for (int attempt = 0; attempt < 25; ++attempt) {
        // For 0 to 10 with deviation 2, a normal of 1.5 gives 8 and is kept, while 3 gives 11 and
        // is drawn again.
        const float value = mean + MarsagliaPolar() * deviation;
        if (min < value && value < max) return value;
    }
    Log::Warning("NextNormal timeout, min: {0:F6} max: {1:F6}. Returning uniform instead.", min, max);
    return RandomFloat(min, max);
}

// ---- Rand -------------------------------------------------------------------------------------------------

Rand::Rand()
{
    rand.state = Step(SystemTickCount());
}

Rand::Rand(int32_t seed)
{
    Seed(seed);
}

uint32_t Rand::SeedState(int32_t seed)
{
    // Thomas Wang's 32-bit integer hash, so that neighbouring seeds start far apart.
    uint32_t n = static_cast<uint32_t>(seed) + 62u;
    // Each operation up to the last shift is reversible in 32 bits, so different seeds still
    // differ on entering Step. Seed 0 starts as 62, becomes 3 here, then 27, then 26.
    n = (n ^ (n >> 16)) ^ 61u;
    n = n * 9u;
    n = n ^ (n >> 4);
    n = n * 0x27D4EB2Du;
    n = n ^ (n >> 15);
    return Step(n);
}

void Rand::Seed(int32_t seed)
{
    rand.state = SeedState(seed);
}

int32_t Rand::RandomInt(int32_t min, int32_t max)
{
    return RandDraws(*this).RandomInt(min, max);
}

float Rand::RandomFloat(float min, float max)
{
    return RandDraws(*this).RandomFloat(min, max);
}

int64_t Rand::RandomLong()
{
    const uint32_t s0 = rand.state;
    const uint32_t s1 = Step(s0);
    rand.state = Step(s1);
    // Fills the 52 fraction bits of a double; the two states overlap in bits 20 to 31.
    const uint64_t x = (static_cast<uint64_t>(s0) << 20) ^ s1;
    // The exponent bits of 1.0 make a number from 1 up to 2, and subtracting 1 brings it below 1.
    // The result is that double's bit pattern, not a uniform integer: a fraction of 0.5 returns
    // 0x3FE0000000000000.
    const double d = std::bit_cast<double>(x | 0x3FF0000000000000ull) - 1.0;
    return std::bit_cast<int64_t>(d);
}

void Rand::Serialize(Context& context, Phase phase)
{
    if (context.version >= SerializationVersion::V27) {
        std::string marker(StateMarker);
        context.Serialize(marker); // read back and not compared: older writers spelled it differently
    }
    // Files from before the generator fix hold only the marker; writing the same layout at those versions
    // keeps a save made at an old version readable at that version.
    if (context.version < SerializationVersion::V46_RNG_FIX) return;
    if (phase == Phase::Saving)
        nrbf::WriteUInt32Record(context.Stream(), StateLibrary, StateClass, StateMember, rand.state);
    else
        rand.state = nrbf::ReadUInt32Record(context.Stream(), StateMember);
}

Rand& Rand::Default()
{
    // Built on first use, which is when its clock seed is taken. Reseeding it through the returned
    // reference affects every static draw after that.
    static Rand s_default;
    return s_default;
}

int32_t Rand::Int(int32_t min, int32_t max)
{
    return static_cast<IRand&>(Default()).RandomInt(min, max);
}

float Rand::Float(float min, float max)
{
    return static_cast<IRand&>(Default()).RandomFloat(min, max);
}

bool Rand::Bool()
{
    return static_cast<IRand&>(Default()).RandomFloat(0.0f, 1.0f) > 0.5f;
}

eng::Vector2 Rand::Vector()
{
    return Vector(0.0f, 1.0f);
}

eng::Vector2 Rand::Vector(float min, float max)
{
    return Vector(eng::Vector2 { min, min }, eng::Vector2 { max, max });
}

eng::Vector2 Rand::Vector(eng::Vector2 min, eng::Vector2 max)
{
    IRand& rng = Default();
    eng::Vector2 v;
    // Separate statements fix the draw order, x before y, so a seed repeats the same vector.
    v.x = rng.RandomFloat(min.x, max.x);
    v.y = rng.RandomFloat(min.y, max.y);
    return v;
}

eng::Vector3 Rand::Vector3()
{
    return Vector3(0.0f, 1.0f);
}

eng::Vector3 Rand::Vector3(float min, float max)
{
    IRand& rng = Default();
    eng::Vector3 v;
    v.x = rng.RandomFloat(min, max);
    v.y = rng.RandomFloat(min, max);
    v.z = rng.RandomFloat(min, max);
    return v;
}

float Rand::Norm(float min, float max, float deviation)
{
    return Default().NextNormal(min, max, deviation);
}

int32_t Rand1::Int(int32_t min, int32_t max)
{
    // max must be below int32's highest value, or the signed addition overflows.
    return Rand::Int(min, max + 1);
}

} // namespace korvun::engine
