#pragma once

#include "foundation/core/EnumEntries.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace korvun::engine {

/// Every random choice of the game goes through an IRand. Integer and float ranges are half-open, and the
/// number and order of draws of every operation are fixed so that a seeded game replays exactly.
class IRand {
public:
    virtual ~IRand() = default;

    /// Uniform in [min, max); equal bounds give min and still advance the generator.
    virtual int32_t RandomInt(int32_t min, int32_t max) = 0;
    /// Two steps of the generator; never negative and below 0x3FF0000000000000.
    virtual int64_t RandomLong() = 0;
    /// Uniform in [min, max).
    virtual float RandomFloat(float min, float max) = 0;
    /// Restarts the sequence from seed.
    virtual void Seed(int32_t seed) = 0;
    /// A colour from hue, saturation and value (each 0..1, hue a fraction of the circle); each negative
    /// component is drawn instead, in the order h, s, v. Alpha is 1; channels are not clamped.
    virtual eng::Color RandomColor(float h = -1.0f, float s = -1.0f, float v = -1.0f);

    bool RandomBool();
    int32_t RandomSign();
    /// True with the given probability: Chance(0) never holds, Chance(1) always does.
    bool Chance(float probability);
    uint8_t RandomByte(int32_t min, int32_t max);
    /// A normal value around the middle of the bounds, strictly inside them; after 25 misses a warning and a
    /// uniform value. Equal bounds give min without drawing.
    float NextNormal(float min, float max, float deviation);
    float Normal(float min, float max, float deviation) { return NextNormal(min, max, deviation); }
    /// One standard normal value (polar method; the pair's second value is dropped).
    float MarsagliaPolar();

    /// first with odds 1 in (n + 1), else one of items; with no items always first.
    template <typename T> T PickOne(T first, std::span<const std::type_identity_t<T>> items)
    {
        const int32_t n = static_cast<int32_t>(items.size());
        if (Chance(1.0f / static_cast<float>(n + 1))) return first;
        return items[static_cast<size_t>(RandomInt(0, n))];
    }

    /// One of the enumeration's declared values, indexed in ascending order of their unsigned values.
    template <NamedEnum E> E Enumeration()
    {
        const auto values = EnumValuesByUnsignedValue<E>();
        return values[static_cast<size_t>(RandomInt(0, static_cast<int32_t>(values.size())))];
    }
};

/// 32-bit xorshift generator (shifts 13, 17, 5); its whole state is one word, so it is cheap to copy and save.
class Rand : public IRand, public Serializable {
public:
    /// The generator state record as it is saved.
    struct State {
        uint32_t state = 0;
    };

    /// Seeded from the system tick count (one step, no hash): for callers that need no replay.
    Rand();
    explicit Rand(int32_t seed);

    int32_t RandomInt(int32_t min, int32_t max) override;
    int64_t RandomLong() override;
    float RandomFloat(float min, float max) override;
    void Seed(int32_t seed) override;
    void Serialize(Context& context, Phase phase) override;

    uint32_t GetState() const { return rand.state; }
    void SetState(uint32_t state) { rand.state = state; }

    /// The shared generator of callers that bring none. Main thread only.
    static Rand& Default();

    static int32_t Int(int32_t min, int32_t max);
    static float Float(float min, float max);
    static bool Bool();
    static eng::Vector2 Vector();
    static eng::Vector2 Vector(float min, float max);
    static eng::Vector2 Vector(eng::Vector2 min, eng::Vector2 max);
    static eng::Vector3 Vector3();
    static eng::Vector3 Vector3(float min, float max);
    static float Norm(float min, float max, float deviation);

    /// One xorshift step; 0 is its fixed point.
    static constexpr uint32_t Step(uint32_t n)
    {
        n ^= n << 13;
        n ^= n >> 17;
        n ^= n << 5;
        return n;
    }
    /// The state a seed starts from: an integer hash of seed + 62, then one step.
    static uint32_t SeedState(int32_t seed);

    State rand;

private:
    uint32_t Advance()
    {
        const uint32_t s = rand.state;
        rand.state = Step(s);
        return s;
    }
};

/// Draws with the upper bound included.
class Rand1 {
public:
    /// An integer in [min, max].
    static int32_t Int(int32_t min, int32_t max);
};

} // namespace korvun::engine
