/*
 * Checks the four depot cards from both ends: what their options say and pay once a card is forced
 * open, and how a filled depot on the map opens one. DepotCases holds the expected wording as a
 * table, and the first three tests loop over it by ident. Card tests go through DepotRig, which
 * forces a card, picks an option, then compares results, funds and the counts in the attachment
 * bar. The last test uses StandingDepot to spawn a real depot, fill it and run one token turn.
 * Apart from the turn-loop test, each case gets a fresh rig, so funds, news and open cards do not
 * carry over.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/Depots.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenSystems.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/CardChecks.h"
#include "tests/game/decisions/DecisionsRig.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using korvun::engine::Locale;
using test::DecisionsRig;
using test::OptionIdents;
using test::OptionOf;
using test::OptionTitles;
using test::TestSymbols;
using AttachmentType = TokenAttachments::AttachmentType;

/// What one depot's card says and grants.
struct DepotCase {
    // Must equal the ident the decision is registered under, since Find and Force look it up by
    // this text.
    const char* ident;
    std::string title;
    std::vector<std::string> optionTitles;
    // Holds the opening line with its newline; the test matches it as a prefix, so the text after
    // it can change freely.
    std::string takeFlavourStart;
    std::string takeResultTitle;
    std::string takeResultBody;
    AttachmentType attachment;
    /// The scrap flavour and result body with the money filled in.
    std::function<std::string(int32_t)> scrapFlavour;
    std::string scrapResultTitle;
    std::function<std::string(int32_t)> scrapResultBody;
};

// Texts are compared whole, so their uneven wording matters: the rural result says "attachment"
// where the others say "upgrade", and "Rural specialist rejected." has a full stop that the urban
// and remote titles lack.
std::vector<DepotCase> DepotCases()
{
    const auto money = [](int32_t dollars) { return Locale::Money(dollars); };
    // Captures by value because the returned closure outlives this call and its kind argument.
    // specialist("rural") called with 6 gives the rural rejection text with Locale::Money(6) in
    // it.
    const auto specialist = [money](const std::string& kind) {
        return [money, kind](int32_t dollars) {
            return "Reject " + kind + " specialist and sell their equipment instead. Gain " + money(dollars) + ".";
        };
    };
    const auto sold = [money](int32_t dollars) { return "Specialist equipment sold for " + money(dollars) + "."; };
    return {
        { "tank_depot_collected", "Tank depot secured", { "Deploy Tanks", "Scrap Tanks" }, "Gain a Tank upgrade.\n",
            "Tanks deployed", "Tank upgrade now available to equip", AttachmentType::Tank,
            [](int32_t dollars) { return "Scrap the tanks and sell them for parts. Gain $" + std::to_string(dollars); },
            "Tanks scrapped", [](int32_t dollars) { return "Tank parts sold for $" + std::to_string(dollars); } },
        { "specialist_depot_collected_rural", "Rural specialist available",
            { "Deploy rural specialist", "Reject rural specialist" }, "Gain a rural specialist.\n",
            "Rural specialist deployed", "Rural specialist attachment now available to equip.",
            AttachmentType::RuralSpecialist, specialist("rural"), "Rural specialist rejected.", sold },
        { "specialist_depot_collected_remote", "Remote specialist available",
            { "Deploy remote specialist", "Reject remote specialist" }, "Gain a remote specialist.\n",
            "Remote specialist deployed", "Remote specialist upgrade now available to equip.",
            AttachmentType::RemoteSpecialist, specialist("remote"), "Remote specialist rejected", sold },
        { "specialist_depot_collected_urban", "Urban specialist available",
            { "Deploy urban specialist", "Reject urban specialist" }, "Gain an urban specialist.\n",
            "Urban specialist deployed", "Urban specialist upgrade now available to equip.",
            AttachmentType::UrbanSpecialist, specialist("urban"), "Urban specialist rejected", sold },
    };
}

/// The armed rig with the attachment bar at hand.
struct DepotRig : test::ArmedDecisionsRig {
    // Set in the constructor body, which runs after the base rig is built and after the nullptr
    // initialiser below, so the lookup has a world to work on and its result is not overwritten.
    DepotRig() { bar = TokenAttachments::Of(&World()); }
    TokenAttachments* bar = nullptr;
};

/// The money the open card's scrap option offers, read back from its flavour.
int32_t OfferedDollars(const DepotCase& c, const DecisionsRig::Option& scrap)
{
    // Finds the amount by rendering each candidate and comparing. The whole list is compared, so
    // the option must carry exactly one flavour; a tank card reading "Gain $6" fails at 5 and
    // returns 6.
    for (int32_t dollars = 5; dollars <= 7; ++dollars)
        if (scrap.flavours == std::vector<std::string> { c.scrapFlavour(dollars) }) return dollars;
    // A non-fatal failure, because fatal assertions cannot be used in a function that returns a
    // value. The caller carries on with 0.
    ADD_FAILURE() << "the scrap flavour offers no amount from 5 to 7: "
                  << (scrap.flavours.empty() ? std::string() : scrap.flavours.front());
    return 0;
}

TEST(GameDecisionsDepotsTest, TheTurnLoopNeverOffersADepotCard)
{
    DepotRig rig;
    for (const DepotCase& c : DepotCases()) {
        SCOPED_TRACE(c.ident);
        BaseGameDecisions::Decision* decision = rig.decisions->Find(c.ident);
        ASSERT_NE(decision, nullptr) << "registered in every game";
        // The global condition is checked directly first, so the result does not rest only on
        // which cards the turns below happen to open.
        EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(*decision));
    }
    for (int32_t turn = 1; turn <= 40; ++turn)
        rig.Turn(turn);
    // The fragment "depot_collected" occurs in all four idents, so one search covers the tank and
    // specialist cards alike.
    for (const auto& open : rig.decisions->engaged)
        EXPECT_EQ(open->decision->ident.find("depot_collected"), std::string::npos) << open->decision->ident;
}

TEST(GameDecisionsDepotsTest, TakingTheDepotGrantsExactlyOneAttachmentOfItsKind)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const DepotCase& c : DepotCases()) {
        SCOPED_TRACE(c.ident);
        DepotRig rig;
        ASSERT_NE(rig.bar, nullptr);
        TokenAttachmentButton& button = *rig.bar->GetInstance(c.attachment);
        // Starting from 2 tells adding one apart from setting the count to one: the check after
        // the choice expects 3.
        button.IncreaseAvailable(2); // the bar already holds some of the kind
        const float funds = rig.Region().dollar_currency;
        ASSERT_TRUE(rig.Force(c.ident));
        EXPECT_EQ(rig.card->title, c.title);
        EXPECT_EQ(rig.card->image, "intsoldiers");
        EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "take", "scrap" }));
        EXPECT_EQ(OptionTitles(*rig.card), c.optionTitles);
        DecisionsRig::Option& take = OptionOf(*rig.card, "take");
        ASSERT_EQ(take.flavours.size(), 1u);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means
        // "starts with".
        EXPECT_EQ(take.flavours.front().rfind(c.takeFlavourStart, 0), 0u) << take.flavours.front();
        EXPECT_GT(take.flavours.front().size(), c.takeFlavourStart.size()) << "a second line tells what it does";
        EXPECT_FALSE(take.isLocked());
        EXPECT_FALSE(OptionOf(*rig.card, "scrap").isLocked());

        rig.Choose(take);
        ASSERT_EQ(rig.card->results.size(), 1u);
        EXPECT_EQ(rig.card->results.front().ident, "good");
        EXPECT_EQ(rig.card->results.front().title, c.takeResultTitle);
        EXPECT_EQ(rig.card->results.front().body, c.takeResultBody);
        EXPECT_EQ(button.Available(), 3);
        for (TokenAttachmentButton* other : rig.bar->all) {
            // Compared by address, so GetInstance must hand out the same button object that the
            // bar lists in all.
            if (other == &button) continue;
            EXPECT_EQ(other->Available(), 0) << "no other kind is granted";
        }
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, funds);
        // The whole list is compared, so exactly one news line may appear, for example "Tank depot
        // secured - Tanks deployed".
        EXPECT_EQ(rig.news, (std::vector<std::string> { c.title + " - " + c.takeResultTitle }));
    }
}

TEST(GameDecisionsDepotsTest, ScrappingGainsTheFiveToSevenDollarsTheCardOffered)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const DepotCase& c : DepotCases()) {
        SCOPED_TRACE(c.ident);
        // The amount is not known in advance, so each round opens the card in a new rig and reads
        // the offer from it.
        for (int32_t round = 0; round < 4; ++round) {
            DepotRig rig;
            const float funds = rig.Region().dollar_currency;
            ASSERT_TRUE(rig.Force(c.ident));
            DecisionsRig::Option& scrap = OptionOf(*rig.card, "scrap");
            const int32_t offered = OfferedDollars(c, scrap);
            // Processes the open card once more, then looks the option up afresh instead of
            // relying on the earlier reference. An amount recomputed here could differ from the
            // one the player was shown.
            rig.decisions->ProcessEngaged(*rig.card);
            EXPECT_EQ(OfferedDollars(c, OptionOf(*rig.card, "scrap")), offered) << "fixed while the card is open";
            rig.Choose(OptionOf(*rig.card, "scrap"));
            ASSERT_EQ(rig.card->results.size(), 1u);
            EXPECT_EQ(rig.card->results.front().ident, "neutral");
            EXPECT_EQ(rig.card->results.front().title, c.scrapResultTitle);
            EXPECT_EQ(rig.card->results.front().body, c.scrapResultBody(offered));
            // An offer of 6 must show as 6 in the result body and raise the funds by exactly 6.
            EXPECT_FLOAT_EQ(rig.Region().dollar_currency, funds + static_cast<float>(offered));
            for (TokenAttachmentButton* button : rig.bar->all)
                EXPECT_EQ(button->Available(), 0);
        }
    }
}

/// The rig with a depot to stand in Bravo.
struct StandingDepot : DepotRig {
    // Spawns a depot at Bravo's position and steps the harness twice before handing it back. It
    // returns a reference and so has no null to report; a failed spawn throws, which ends the test
    // as failed.
    template <typename Kind> Kind& Place(const char* path)
    {
        ZoneController& bravo = Zone("Bravo");
        Kind* made = tokens.tokens->SpawnToken<Kind>(bravo, bravo.position(), path, true);
        if (made == nullptr) throw std::runtime_error(std::string("no depot from ") + path);
        tokens.fixture.harness.Step(2);
        return *made;
    }
};

TEST(GameDecisionsDepotsTest, AFullDepotOpensItsCardWhereItStoodAndGoes)
{
    struct Case {
        const char* name;
        SpecialistDepot::SpecialistType type;
        const char* ident; ///< None: no card.
    };
    const Case cases[] = {
        { "rural", SpecialistDepot::SpecialistType::Rural, "specialist_depot_collected_rural" },
        { "urban", SpecialistDepot::SpecialistType::Urban, "specialist_depot_collected_urban" },
        { "remote", SpecialistDepot::SpecialistType::Remote, "specialist_depot_collected_remote" },
        { "of no kind", SpecialistDepot::SpecialistType::None, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandingDepot rig;
        SpecialistDepot& depot = rig.Place<SpecialistDepot>(SpecialistDepot::kTemplatePath);
        // The specialist kinds share one template, so the kind is set on the spawned depot, before
        // the turn that reads it.
        depot.type = c.type;
        // Copied before the turn, so the marker is compared with where the depot stood, whatever
        // happens to the depot later.
        const eng::Vector2 stood = depot.position();
        // Points exactly equal to the requirement already count as full.
        depot.points_elapsed = depot.points_required;
        rig.tokens.TokenTurn();
        EXPECT_TRUE(depot.destroyAndDissipate) << "a full depot goes";
        // A depot of no kind is still used up but opens nothing; the card checks below would have
        // no ident to compare.
        if (c.ident == nullptr) {
            EXPECT_TRUE(rig.decisions->engaged.empty());
            continue;
        }
        ASSERT_EQ(rig.decisions->engaged.size(), 1u);
        const auto& card = *rig.decisions->engaged.front();
        EXPECT_EQ(card.decision->ident, c.ident);
        EXPECT_EQ(card.zone, &rig.Zone("Bravo"));
        // Both the callback and the position it returns can be empty, so each is asserted before
        // use. It is called after the depot is marked to go and must still give the old spot.
        ASSERT_TRUE(card.transformToTrack);
        const std::optional<eng::Vector2> marker = card.transformToTrack();
        ASSERT_TRUE(marker.has_value());
        EXPECT_FLOAT_EQ(marker->x, stood.x);
        EXPECT_FLOAT_EQ(marker->y, stood.y);
    }

    // The tank depot is a separate class with no kind to set, so it runs outside the table with
    // its own rig.
    StandingDepot rig;
    TankDepot& tanks = rig.Place<TankDepot>(TankDepot::kTemplatePath);
    tanks.points_elapsed = tanks.points_required;
    rig.tokens.TokenTurn();
    ASSERT_EQ(rig.decisions->engaged.size(), 1u);
    EXPECT_EQ(rig.decisions->engaged.front()->decision->ident, "tank_depot_collected");
}

} // namespace
} // namespace korvun::game
