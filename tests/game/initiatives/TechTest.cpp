/*
 * Exercises a Tech on its own, with no region or card around it: its prerequisites, perk mark,
 * project progress and save record. Prerequisites are held as plain pointers to other Tech
 * objects, so each test keeps those neighbours alive for as long as the Tech under test is asked
 * about them. The save test sends one Tech through Record, a serialized card record and Restore,
 * once for each of two format versions.
 */
#include "game/initiatives/Tech.h"
#include "game/world/InitiativesCardRecord.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

// One row of the table below. The lists hold indexes and not pointers because the neighbours are
// created anew for each row.
struct Prerequisites {
    const char* name;
    std::vector<int> andList; ///< Indexes of the three neighbours; -1 is an ident that named no initiative.
    std::vector<int> orList;
    std::vector<bool> applied; ///< Of the three neighbours.
    bool met;
};

TEST(TechTest, PrerequisitesAreMetByEveryAndAndOneOr)
{
    // An empty list is no obstacle, but a list with entries has to be satisfied, and both lists
    // count together. A null entry fails the and list, while the or list passes over it. An or
    // list holding nothing but nulls therefore fails, as no entry is left that could be applied.
    const std::vector<Prerequisites> cases {
        { "none at all", {}, {}, { false, false, false }, true },
        { "all ands applied", { 0, 1 }, {}, { true, true, false }, true },
        { "one and missing", { 0, 1 }, {}, { true, false, false }, false },
        { "an and that names nothing", { 0, -1 }, {}, { true, true, true }, false },
        { "one or applied", {}, { 0, 1 }, { false, true, false }, true },
        { "no or applied", {}, { 0, 1 }, { false, false, true }, false },
        { "an unknown or is passed over", {}, { -1, 2 }, { false, false, true }, true },
        { "only unknown ors", {}, { -1, -1 }, { true, true, true }, false },
        { "ands met but no or", { 2 }, { 0 }, { false, false, true }, false },
    };
    for (const Prerequisites& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized once and never grown, so the pointers handed out by resolve stay valid for the
        // whole case.
        std::vector<Tech> others(3);
        for (size_t i = 0; i < 3; ++i)
            others[i].is_applied = c.applied[i];
        // Turns indexes into pointers, with -1 becoming the null that stands for an unresolved
        // ident.
        const auto resolve = [&](const std::vector<int>& list) {
            std::vector<Tech*> resolved;
            for (int index : list)
                resolved.push_back(index < 0 ? nullptr : &others[static_cast<size_t>(index)]);
            return resolved;
        };
        Tech tech;
        tech.LoadDependencies(resolve(c.andList), resolve(c.orList));
        EXPECT_EQ(tech.AreDependenciesMet(), c.met);
    }
}

TEST(TechTest, RemovingADependencyTakesOnlyItsFirstOccurrence)
{
    Tech road, school;
    Tech tech;
    // The road stands twice in the and list and once in the or list. One removal takes the first
    // hit from each, so { road, school, road } becomes { school, road } and the or list becomes
    // empty.
    tech.LoadDependencies({ &road, &school, &road }, { &road });
    tech.RemoveDependency(&road);
    EXPECT_EQ(tech.required_initiatives_and_techs, (std::vector<Tech*> { &school, &road }));
    EXPECT_TRUE(tech.required_initiatives_or_techs.empty());
    // Still true because of the second road entry that was left in the and list.
    EXPECT_TRUE(tech.DependsOn(&road));
    // A null matches neither remaining entry, so the list keeps both.
    tech.RemoveDependency(static_cast<const Tech*>(nullptr));
    EXPECT_EQ(tech.required_initiatives_and_techs.size(), 2u);
}

TEST(TechTest, OnlyTheTwoPerkMarksMakeAPerkInitiative)
{
    // The mark is compared exactly: a different case, an empty mark or a mere beginning of the
    // word doesn't count.
    const std::vector<std::pair<const char*, bool>> cases { { "perktech", true }, { "perktechrand", true },
        { "PerkTech", false }, { "", false }, { "perk", false } };
    for (const auto& [mark, perk] : cases) {
        Tech tech;
        tech.sub_classification = mark;
        EXPECT_EQ(tech.IsPerkTech(), perk) << mark;
    }
}

TEST(TechTest, ProgressCountsCompletedProjectsAndIsWholeWithoutAny)
{
    Tech tech;
    // With no projects available the progress is 1, so there is no division by zero. With 4
    // available and 1 completed it is 1 / 4.
    EXPECT_FLOAT_EQ(tech.num_actions_progress(), 1.0f);
    tech.num_actions_available = 4;
    tech.num_actions_completed = 1;
    EXPECT_FLOAT_EQ(tech.num_actions_progress(), 0.25f);
}

TEST(TechTest, TheSaveRecordKeepsTheDiscountFromVersionFourOn)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    using korvun::engine::SerializationVersion;
    // These are the versions on either side of the point where the discount joined the record.
    for (const SerializationVersion version : { SerializationVersion::V3, SerializationVersion::V4 }) {
        SCOPED_TRACE(static_cast<int>(version));
        Tech saved;
        // The numbers set here all differ, so two counters swapped on the way through the record
        // would be noticed.
        saved.can_be_researched = true;
        saved.is_applied = true;
        saved.gameturn_applied = 12;
        saved.padlock = true;
        saved.num_actions_available = 5;
        saved.num_actions_completed = 2;
        saved.num_actions_last_completed = 11;
        saved.dollar_cost_discount = 1.5f;
        saved.ident = "Schools";
        SaveContext save(version, false);
        InitiativesCardRecord written;
        written.initiatives.push_back(saved.Record());
        written.Serialize(save, save.phase);
        LoadContext load(save);
        InitiativesCardRecord loaded;
        // The pass reports a failed read as an error with text, which is printed before anything
        // from the loaded record is used.
        const auto pass = korvun::engine::Context::RunPass([&] { loaded.Serialize(load, load.phase); });
        ASSERT_FALSE(pass.HasError()) << pass.ErrorText();
        ASSERT_EQ(loaded.initiatives.size(), 1u);
        EXPECT_EQ(loaded.initiatives.front().ident, "Schools");
        // A fresh Tech, so whatever it holds afterwards came from the record or is its own
        // default.
        Tech read;
        read.Restore(loaded.initiatives.front());
        EXPECT_TRUE(read.can_be_researched && read.is_applied && read.padlock);
        EXPECT_EQ(read.gameturn_applied, 12);
        EXPECT_EQ(read.num_actions_available, 5);
        EXPECT_EQ(read.num_actions_completed, 2);
        EXPECT_EQ(read.num_actions_last_completed, 11);
        // The older version carries no discount, so 1.5 is lost there and reads as 0.
        EXPECT_FLOAT_EQ(read.dollar_cost_discount, version >= SerializationVersion::V4 ? 1.5f : 0.0f);
    }
}

} // namespace
} // namespace korvun::game
