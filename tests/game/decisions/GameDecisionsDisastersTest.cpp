/*
 * Plays the four natural disasters through the decision rules: which zones they may strike, how
 * one of them shuts out the rest, and what the aid options cost and give. A case builds its own
 * rig, puts the world and the zone Delta into a known state, then asks for offers or opens a card
 * and answers it through the test helpers. The state has to be arranged before the card is opened,
 * because locks and shown prices are read from the opened card.
 */
#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::TestSymbols;

const std::array<const char*, 4> kDisasters { "earthquake", "flood", "drought", "mudslide" };

/// Past the quiet start, no insurgents, money to spend, the zone secure and known.
void Calm(DecisionsRig& rig)
{
    Simulator::SetGameturn(100);
    WorldSimulation& region = rig.Region();
    region.num_zone_rebel_control = 0;
    region.rebel_rebel = 0;
    region.rebel_rebel_traveling = 0;
    region.rebel_rebel_hiding = 0;
    region.dollar_currency = 100.0f;
    region.corruption_reduction_perc = 1.0f;
    for (ZoneController* zone : rig.World().zones) {
        zone->local().security_level_perc = 1.0f;
        zone->local().full_intel = true;
    }
}

TEST(GameDecisionsDisastersTest, EachDisasterStrikesItsOwnKindOfZone)
{
    struct Case {
        CoreZoneType type;
        bool river;
        bool mountain;
        std::array<bool, 4> struck; ///< earthquake, flood, drought, mudslide
    };
    // In these rows an earthquake needs a zone that is not Remote, a flood needs that and a river,
    // a drought needs the river to be absent, and a mudslide needs mountains. Urban by a river
    // without mountains, for example, can have an earthquake or a flood and nothing else.
    const Case cases[] = {
        { CoreZoneType::Remote, true, false, { false, false, false, false } },
        { CoreZoneType::Remote, true, true, { false, false, false, true } },
        { CoreZoneType::Urban, true, false, { true, true, false, false } },
        { CoreZoneType::Remote, false, false, { false, false, true, false } },
        { CoreZoneType::Rural, false, false, { true, false, true, false } },
        { CoreZoneType::Rural, true, true, { true, true, false, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(static_cast<int>(c.type)) + (c.river ? " by a river" : "")
            + (c.mountain ? " in the mountains" : ""));
        DecisionsRig rig;
        ZoneController& delta = rig.Zone("Delta");
        delta.core_zone_type = c.type;
        delta.is_by_river = c.river;
        // The fixture's own tags are dropped first, so that the mountain tag is present exactly
        // when the case asks for it.
        delta.tags.clear();
        if (c.mountain) delta.tags.push_back("mountain");
        for (size_t i = 0; i < kDisasters.size(); ++i)
            EXPECT_EQ(test::ZoneQualifies(rig, kDisasters[i], "Delta"), c.struck[i]) << kDisasters[i];
        // The same zone is asked again with one flag changed, so a refusal of a disaster accepted
        // just above can come only from the eruption.
        delta.local().eruption_zone_active = true;
        for (const char* disaster : kDisasters)
            EXPECT_FALSE(test::ZoneQualifies(rig, disaster, "Delta")) << disaster << " in an eruption";
    }
}

TEST(GameDecisionsDisastersTest, TheFirstDisasterEngagedRulesOutTheOtherThree)
{
    for (const char* first : kDisasters) {
        SCOPED_TRACE(first);
        // A new rig for each first disaster, because the exclusion outlasts the card and would
        // carry over into the next round.
        DecisionsRig rig;
        Calm(rig);
        // All four must be possible beforehand, or the refusals below would prove nothing.
        for (const char* disaster : kDisasters)
            EXPECT_TRUE(test::OfferedWithin(rig, disaster, 50000)) << disaster << " before any";
        test::Open(rig, first, "Delta");
        // Left unanswered, it still counts.
        rig.decisions->DestroyDecisions(first);
        for (const char* disaster : kDisasters) {
            if (std::string(disaster) == first) continue;
            EXPECT_FALSE(test::OfferedWithin(rig, disaster, 50000)) << disaster << " after " << first;
        }
    }
}

TEST(GameDecisionsDisastersTest, AidCostsItsShownPriceAndRaisesSupportNowOrAtTheNextStep)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* disaster;
        const char* title;
        const char* icon;
        const char* option;
        const char* result;
        // The price drawn for the card must lie from least to most, both included. The zone's
        // gov_perception_local_mod moves by now and gov_perception_local_change by later, so one
        // of the two is 0 in each row.
        int32_t least, most;
        float now, later;
    };
    const Case cases[] = {
        { "earthquake", "Earthquake devastates ", "news", "send_basic_aid", "Basic emergency aid provided", 2, 4, 2.5f,
            0.0f },
        { "flood", "Floods devastates ", "news", "send_Unlimited_aid", "Unlimited aid provided", 5, 7, 0.0f, 7.0f },
        { "drought", "Drought devastates ", "news", "send_basic_aid", "Basic emergency aid provided", 2, 4, 2.5f,
            0.0f },
        { "mudslide", "Mudslides devastate mountain villages", "mountains", "send_Unlimited_aid",
            "Unlimited aid provided", 5, 7, 0.0f, 7.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disaster);
        DecisionsRig rig;
        Calm(rig);
        ZoneSimulate& delta = rig.Local("Delta");
        const float support = delta.gov_perception_local_mod;
        const float pending = delta.gov_perception_local_change;
        test::ThemeCard& card = test::Open(rig, c.disaster, "Delta");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the rest of the title free.
        EXPECT_EQ(card.title.rfind(c.title, 0), 0u) << card.title;
        EXPECT_EQ(card.image, c.icon);
        EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Basic aid", "Extensive aid", "No aid" }));
        // With no price shown the cost becomes -1, which fails the lower bound instead of passing
        // as free aid.
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(-1);
        EXPECT_GE(cost, c.least);
        EXPECT_LE(cost, c.most);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 100.0f - static_cast<float>(cost));
        EXPECT_FLOAT_EQ(delta.gov_perception_local_mod, support + c.now);
        EXPECT_FLOAT_EQ(delta.gov_perception_local_change, pending + c.later);
    }
}

TEST(GameDecisionsDisastersTest, AnInsecureZoneLeavesOnlyTheRefusalAndItsRisks)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    Calm(rig);
    ZoneSimulate& delta = rig.Local("Delta");
    // Comes after Calm, which gives each zone full security and intel. Knowledge and reach are
    // lowered as well, so the test also settles which lock is shown when several could apply.
    delta.security_level_perc = 0.5f;
    delta.full_intel = false;
    delta.gov_reach = 0.0f;
    test::ThemeCard& card = test::Open(rig, "earthquake", "Delta");
    for (const char* aid : { "send_basic_aid", "send_Unlimited_aid" }) {
        const test::ThemeOption& option = test::OptionOf(card, aid);
        ASSERT_TRUE(option.isLocked()) << aid;
        EXPECT_EQ(option.lockedTitle, "Security too low") << "the security lock is the one shown";
    }
    const test::ThemeOption& refusal = test::OptionOf(card, "no_aid");
    EXPECT_FALSE(refusal.isLocked());
    EXPECT_EQ(refusal.flavours.front(), "Do nothing due to ‘logistical and security challenges’.");
    EXPECT_GE(refusal.flavours.size(), 2u) << "the refusal's risks follow";
    EXPECT_EQ(test::ChooseOption(rig, "no_aid"), "Aid offer declined");
    EXPECT_EQ(rig.card->results.front().body, "Did nothing due to ‘logistical and security challenges’.");
}

} // namespace
} // namespace korvun::game
