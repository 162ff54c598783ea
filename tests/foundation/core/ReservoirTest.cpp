/*
 * Verifies single-item reservoir sampling, where the nth candidate replaces the held one with odds
 * of 1 in n. Scripted draws fix which candidates survive, and a seeded run checks that the odds
 * come out even.
 */
#include "foundation/core/Reservoir.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

/// Float draws from a script, to decide exactly which candidates survive.
class ScriptedRand : public Rand {
public:
    explicit ScriptedRand(std::vector<float> draws)
        : m_draws(std::move(draws))
    {
    }
    float RandomFloat(float min, float max) override
    {
        ++calls;
        // The checked access throws when the script runs out, so a surplus draw cannot go
        // unnoticed.
        return min + (max - min) * m_draws.at(m_next++);
    }
    int calls = 0;

private:
    std::vector<float> m_draws;
    size_t m_next = 0;
};

TEST(Reservoir, EmptyAnswersTheDefaultItem)
{
    Reservoir<std::string> reservoir;
    EXPECT_EQ(reservoir.Get(), "");
    Reservoir<int*> pointers;
    EXPECT_EQ(pointers.Get(), nullptr);
}

TEST(Reservoir, FirstCandidateIsAlwaysKeptWithOneDrawEach)
{
    ScriptedRand rng({ 0.99f, 0.6f, 0.3f, 0.5f });
    Reservoir<std::string> reservoir(rng);
    reservoir.Consider("a"); // 0.99 < 1
    EXPECT_EQ(reservoir.Get(), "a");
    reservoir.Consider("b"); // 0.6 < 0.5 fails
    reservoir.Consider("c"); // 0.3 < 0.333 holds
    EXPECT_EQ(reservoir.Get(), "c");
    EXPECT_EQ(reservoir.Considered, 3u);
    EXPECT_EQ(rng.calls, 3);

    // Reset also restarts the count: as a fourth candidate "d" would have odds of 1/4, and its
    // draw of 0.5 would fail.
    reservoir.Reset();
    EXPECT_EQ(reservoir.Get(), "");
    reservoir.Consider("d"); // 0.5 < 1
    EXPECT_EQ(reservoir.Get(), "d");
}

TEST(Reservoir, PresetConsideredGivesTheNextCandidateOddsOfOneInMPlusOne)
{
    ScriptedRand rng({ 0.24f, 0.26f });
    Reservoir<int> reservoir(rng);
    reservoir.Considered = 3;
    reservoir.Consider(5); // 0.24 < 0.25
    EXPECT_EQ(reservoir.Get(), 5);
    // Set again because the previous Consider counted its own candidate, which would make the odds
    // 1/5.
    reservoir.Considered = 3;
    reservoir.Consider(6); // 0.26 < 0.25 fails
    EXPECT_EQ(reservoir.Get(), 5);
}

TEST(Reservoir, EachOfThreeCandidatesSurvivesAboutOneTimeInThree)
{
    Rand rng(2024);
    int hits[3] = {};
    for (int round = 0; round < 6000; ++round) {
        Reservoir<int> reservoir(rng);
        for (int candidate = 0; candidate < 3; ++candidate)
            reservoir.Consider(candidate);
        ++hits[reservoir.Get()];
    }
    // The standard deviation is about 37 hits, so a margin of 200 leaves ample room.
    for (int hit : hits)
        EXPECT_NEAR(hit, 2000, 200);
}

} // namespace
} // namespace korvun::engine
