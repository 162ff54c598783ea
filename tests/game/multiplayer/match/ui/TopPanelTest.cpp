// The match's top panel in each mode, filled from the other game's reports over the loopback and from the local
// region at each quarter update, read as the player sees it: texts, bar fills and the zone bars' hover box.

#include "game/multiplayer/match/ui/ExperiencesContainer.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelVersus.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/ToolTip.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/view/FlyingText.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"

#include "eng/core/Entity.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::MultiplayerTopPanel;
using korvun::ui::MultiplayerTopPanelCoop;
using korvun::ui::MultiplayerTopPanelVersus;

/// A match whose top panel stands on a screen of its own, both headquarters placed.
struct TopPanelRig {
    // The versus flag picks the one panel that gets built, so exactly one of coopPanel and
    // versusPanel is set and the other stays null. With otherHeadquarters false the panel stays
    // hidden until the first Report, which sends the headquarters flag itself.
    explicit TopPanelRig(bool versus, bool otherHeadquarters = true)
        : match(versus, true, otherHeadquarters)
    {
        // The tests ask for each quarter update themselves through Report, so the clock is set to
        // Pause before any panel starts to follow the driver.
        match.fixture.Clock().SetSpeedIntervalPastLock(Simulator::GameSpeed::Pause);
        eng::Entity& screen = eng::CreateEntity("Game Screen");
        screen.Add<eng::Canvas>();
        screen.Add<eng::UiRect>();
        eng::UiRect& frame = eng::CreateEntity("Top Panel", &screen.GetTransform()).Add<eng::UiRect>();
        frame.SetSizeDelta({ 600.0f, 48.0f });
        if (versus) {
            versusPanel = &MultiplayerTopPanelVersus::Build(frame);
        } else {
            // The notices are built along with the co-operative panel, so in a versus rig the
            // notices pointer stays null and must not be dereferenced.
            coopPanel = &MultiplayerTopPanelCoop::Build(frame);
            notices = &korvun::ui::ExperiencesContainer::Build(frame.GetTransform());
            // The recorder is installed before Follow, so a sound raised from the first moment on
            // lands in the list. It captures the rig's own address, which means the rig must stay
            // where it was constructed; the tests keep it as a local variable.
            notices->playSound = [this](const std::string& sound, float volume) { sounds.emplace_back(sound, volume); };
            notices->Follow(*match.driver);
        }
        panel().Follow(*match.driver);
        // One step gives the panel a frame after Follow, so a test may read shown() straight after
        // construction.
        match.fixture.harness.Step();
    }
    MultiplayerTopPanel& panel() const
    {
        // The two pointers have unrelated derived types, so one branch is cast to the shared base
        // to give the conditional a common type. The other branch dereferences coopPanel and
        // relies on the constructor having set one of the two.
        return versusPanel != nullptr ? static_cast<MultiplayerTopPanel&>(*versusPanel) : *coopPanel;
    }
    /// The other game's reports, then a quarter update the panel takes in.
    void Report(const std::map<std::string, PacketValue>& reported)
    {
        for (const auto& [name, value] : reported)
            match.peer.transport->SendImmediateProperty(KorvunPacket::Target::Player, name, value);
        // Sent after the figures, and with every report, so even an empty map satisfies the
        // headquarters condition the panel waits for.
        match.peer.transport->SendImmediateProperty(KorvunPacket::Target::Player, "multiplayerHQPlaced", true);
        // On a later call the flag can already be true from an earlier report, so this wait alone
        // does not show that the new figures arrived; Settle follows for that reason. A failed
        // ASSERT leaves Report but not the calling test, and it needs this function to return
        // void.
        ASSERT_TRUE(match.PumpUntil([&] { return match.Seen().multiplayerHQPlaced; }));
        match.Settle();
        // The order matters: the figures must be in before the quarter update that hands them to
        // the panel, and the step after it gives the panel its frame before a test reads the
        // texts.
        match.driver->PerformQuarterUpdate(match.Region(), *match.fixture.world);
        match.fixture.harness.Step();
    }

    // Declared first, so the match is built before the constructor body uses it and is destroyed
    // after the other members. The panel and notice pointers are borrowed from Build; the rig does
    // not delete them.
    MatchRig match;
    korvun::ui::ExperiencesContainer* notices = nullptr; ///< The co-operative panel's assault notices.
    std::vector<std::pair<std::string, float>> sounds;
    MultiplayerTopPanelCoop* coopPanel = nullptr;
    MultiplayerTopPanelVersus* versusPanel = nullptr;
};

std::string Text(const eng::Handle<eng::Label>& label)
{
    // An empty handle gives a text that no expectation matches, so a missing label fails with a
    // readable message instead of a null dereference.
    return label.Get() != nullptr ? label->Text() : std::string("(none)");
}

float Fill(const eng::Handle<eng::Image>& image)
{
    // The value -1 lies outside the 0 to 1 of a fill, so a missing image cannot pass for an empty
    // bar.
    return image.Get() != nullptr ? image->fillAmount : -1.0f;
}

// Each row of the table is one set of reported figures and the check made on the panel after it.
// Names absent from a row are not sent, so rows such as the empty one also test what the panel
// shows by default.
TEST(MatchTopPanel, TheCoOperativePanelComparesThePartnersFiguresAndZones)
{
    struct Case {
        const char* what;
        std::map<std::string, PacketValue> reported;
        std::function<void(TopPanelRig&)> check;
    };
    const Case cases[] = {
        { "ten zones, three stable and two hostile",
            { { "coopOpponentTotalZones", 10 }, { "coopOpponentGovZones", 3 }, { "coopOpponentRebelZones", 2 } },
            [](TopPanelRig& r) {
                const MultiplayerTopPanelCoop& p = *r.coopPanel;
                // The neutral bar covers everything that is not hostile, stable zones included:
                // (10 - 2) / 10 = 0.8. The stable bar is 3 / 10 = 0.3.
                EXPECT_FLOAT_EQ(Fill(p.neutralBars[MultiplayerTopPanel::kOther]), 0.8f);
                EXPECT_FLOAT_EQ(Fill(p.stableBars[MultiplayerTopPanel::kOther]), 0.3f);
                const korvun::ui::MultiplayerStabilityTooltip& tip = *p.stabilityTooltip.Get();
                // Here neutral excludes the stable zones, unlike the bar: 10 - 3 - 2 = 5.
                EXPECT_EQ(Text(tip.playerInfoText[MultiplayerTopPanel::kOther]), "Stable: 3\nNeutral: 5\nHostile: 2");
                EXPECT_EQ(Text(tip.playerNameText[MultiplayerTopPanel::kOther]),
                    "<b>" + p.playerStringNames[MultiplayerTopPanel::kOther] + "'s Zones</b>");
            } },
        { "no zones reported leaves the bars empty", {},
            [](TopPanelRig& r) {
                // With a total of zero a plain division would give NaN, which fails this
                // comparison; the fill has to come out as exactly zero.
                EXPECT_FLOAT_EQ(Fill(r.coopPanel->neutralBars[MultiplayerTopPanel::kOther]), 0.0f);
                EXPECT_FLOAT_EQ(Fill(r.coopPanel->stableBars[MultiplayerTopPanel::kOther]), 0.0f);
            } },
        { "the partner's funds, insurgents and corruption",
            { { "coopOpponentMoney", 42.4f }, { "coopOpponentRebelCount", 7 }, { "coopOpponentCorruption", 0.25f } },
            [](TopPanelRig& r) {
                EXPECT_EQ(Text(r.coopPanel->moneyText[MultiplayerTopPanel::kOther]), "42");
                EXPECT_EQ(Text(r.coopPanel->rebelText[MultiplayerTopPanel::kOther]), "7");
                // Corruption travels as a fraction, 0.25 for 25%, while the stability reported
                // further down is on a scale of 100.
                EXPECT_EQ(Text(r.coopPanel->corruptionText[MultiplayerTopPanel::kOther]), "25%");
            } },
        { "a gain shows the change with the arrow up",
            { { "coop_auth_gain_recieve", 3.0f }, { "coop_auth_loss_recieve", -1.0f } },
            [](TopPanelRig& r) {
                // The loss arrives already negative and is added to the gain: 3 + (-1) = 2.
                EXPECT_EQ(Text(r.coopPanel->reputationText[MultiplayerTopPanel::kOther]), "2 <size=10> \u25B2 </size>");
            } },
        { "a loss of two and a half shows -2 with the arrow down", { { "coop_auth_loss_recieve", -2.5f } },
            [](TopPanelRig& r) {
                // The half is dropped towards zero; rounding away from zero would give -3.
                EXPECT_EQ(
                    Text(r.coopPanel->reputationText[MultiplayerTopPanel::kOther]), "-2 <size=10> \u25BC </size>");
            } },
        { "no change shows the value alone", {},
            [](TopPanelRig& r) { EXPECT_EQ(Text(r.coopPanel->reputationText[MultiplayerTopPanel::kOther]), "0"); } },
        { "the pair's stability is the mean of both", { { "onlineCoopOpponentStability", 60.0f } },
            [](TopPanelRig& r) {
                const float own = r.match.Region().stability();
                // Dividing by 200 takes the mean and turns it into a fraction in one go: an own
                // stability of 40 with the partner's 60 gives 0.5. The search below accepts other
                // text around the figure in the label.
                const std::string mean = korvun::engine::Locale::Percent((own + 60.0f) / 200.0f, 0, false);
                EXPECT_NE(Text(r.coopPanel->stabilityText).find("Stability " + mean), std::string::npos)
                    << Text(r.coopPanel->stabilityText);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for every row keeps the figures of one report from carrying over into the
        // next.
        TopPanelRig rig(false);
        rig.Report(c.reported);
        EXPECT_TRUE(rig.panel().shown());
        c.check(rig);
    }
}

TEST(MatchTopPanel, ThePanelWaitsForBothHeadquartersAndTheLocalRowReadsTheOwnRegion)
{
    TopPanelRig rig(false, false);
    EXPECT_FALSE(rig.panel().shown()) << "the other headquarters is not placed yet";
    // One hostile and one stable zone, set before the report so that its quarter update sees them.
    // They keep the two bars off their trivial values: with four zones the neutral bar would stand
    // at 0.75 and the stable one at 0.25.
    rig.match.fixture.Zone("Alpha").local().zone_rebel_control = true;
    rig.match.fixture.Zone("Bravo").local().zone_gov_control = true;
    rig.Report({});
    EXPECT_TRUE(rig.panel().shown());
    const WorldSimulation& region = rig.match.Region();
    // The zone count is the divisor below, so the test stops here if it is zero.
    ASSERT_GT(region.num_zones, 0);
    EXPECT_EQ(Text(rig.coopPanel->moneyText[MultiplayerTopPanel::kLocal]),
        korvun::engine::Locale::Number(region.dollar_currency, 0, false));
    const float zones = static_cast<float>(region.num_zones);
    EXPECT_FLOAT_EQ(Fill(rig.coopPanel->neutralBars[MultiplayerTopPanel::kLocal]),
        static_cast<float>(region.num_zones - region.num_zone_rebel_control) / zones);
    EXPECT_FLOAT_EQ(Fill(rig.coopPanel->stableBars[MultiplayerTopPanel::kLocal]),
        static_cast<float>(region.num_zone_gov_control) / zones);
    EXPECT_EQ(Text(rig.coopPanel->playerNames[MultiplayerTopPanel::kLocal]),
        rig.panel().playerStringNames[MultiplayerTopPanel::kLocal]);
}

// The steps build on each other in one rig: the partner's assault, then the own one on top of it,
// then the end of each. Moving a step changes what the later ones start from.
TEST(MatchTopPanel, AnAssaultNoticeShowsOneRegionAtATimeWithItsMonthsLeftAndWhatToDo)
{
    TopPanelRig rig(false);
    korvun::ui::ExperiencesContainer& notices = *rig.notices;
    EXPECT_FALSE(notices.playerShown() || notices.opponentShown());
    // The partner's region: the other game tells its assault's figures, then that it started.
    rig.Report(
        { { "coop_opponent_insurgent_surge_timer", 18.0f }, { "coop_opponent_insurgent_surge_soldier_disparity", 0 } });
    // The start message follows the figures, so the title can already name the months: a timer of
    // 18 reads as 3.
    rig.match.FromPeer("InsurgentSurgeReceiveStart", {});
    ASSERT_TRUE(notices.opponentShown());
    EXPECT_EQ(Text(notices.opponentText), "Insurgent Assault: 3 months");
    rig.Report({});
    const std::string partnerTip = notices.opponentTooltip->tooltip_Text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the region's name that follows is left open.
    EXPECT_EQ(partnerTip.rfind("Insurgents have shifted focus to ", 0), 0u) << partnerTip;
    EXPECT_EQ(partnerTip.find("{other_region}"), std::string::npos) << "the partner's region is named";
    EXPECT_TRUE(rig.sounds.empty()) << "only the own assault sounds";

    // The own region's assault hides the partner's notice; its months follow the own timer at each report.
    WorldSimulation& region = rig.match.Region();
    struct Case {
        float timer;
        int32_t disparity;
        const char* title;
    };
    region.coop_insurgent_surge_timer = 3.0f;
    rig.match.driver->interactor()->surgeExperience.Invoke(true, true); // as the own assault's start raises it
    EXPECT_TRUE(notices.playerShown());
    EXPECT_FALSE(notices.opponentShown());
    // The partner's notice is dropped, not merely covered, which is why it does not return when
    // the own assault ends at the bottom of this test.
    EXPECT_EQ(notices.cachedOpponentType, korvun::ui::ExperiencesContainer::ExperienceType::NONE);
    // Comparing the whole list also proves that the sound played once and that nothing else did.
    EXPECT_EQ(rig.sounds,
        (std::vector<std::pair<std::string, float>> { { "audio/Zone_control_change_insurgents-v8", 0.8f } }));
    // Each report weighs the soldiers of both regions again.
    region.total_soldiers = 5;
    // The last row must stay last, because the tooltip checked after the loop is the one for a
    // region with fewer soldiers. A negative disparity gives "Ongoing" whatever the timer holds,
    // here 40.
    for (const Case& c : { Case { 3.0f, 0, "Insurgent Assault: 1 months" }, // never below a month
             Case { 18.0f, 2, "Insurgent Assault: 3 months" },
             Case { 40.0f, -1, "Insurgent Assault: Ongoing" } }) { // still fewer soldiers: the timer stands
        region.coop_insurgent_surge_timer = c.timer;
        // The disparity is the own soldiers less the partner's. With 5 of its own, a wanted 2
        // makes the partner report 3, and -1 makes it report 6; the assertion after it confirms
        // that the quarter update worked this out.
        rig.Report({ { "coop_opponent_total_soldiers", 5 - c.disparity } });
        ASSERT_EQ(region.coop_insurgent_surge_soldier_disparity, c.disparity);
        EXPECT_EQ(Text(notices.playerText), c.title);
    }
    EXPECT_EQ(notices.playerTooltip->tooltip_Text,
        "Insurgents are focusing on your region as it has fewer soldiers. Deploy more soldiers.");
    // The partner's end leaves the own notice; the own end hides it.
    rig.match.FromPeer("InsurgentSurgeReceiveEnd", {});
    EXPECT_TRUE(notices.playerShown());
    // The notice was raised through the event alone, so the test sets the region's own assault
    // flag here. With the timer at zero, the quarter update in the next report ends the assault.
    region.coop_insurgent_surge = true;
    region.coop_insurgent_surge_timer = 0.0f;
    rig.Report({});
    EXPECT_FALSE(notices.playerShown() || notices.opponentShown());
}

TEST(MatchTopPanel, TheVersusPanelPullsTheStabilityBarAndScalesTheReputationBars)
{
    struct Case {
        const char* what;
        float ownProgress;
        float otherProgress;
        float ownFill;
    };
    // The rows fix the edges: full own progress takes the whole bar even though the other side has
    // some, and zero against zero rests in the middle instead of dividing by zero.
    const Case tug[] = {
        { "equal progress below full", 0.4f, 0.4f, 0.5f },
        { "full own progress against less", 1.0f, 0.3f, 1.0f },
        { "none on either side", 0.0f, 0.0f, 0.5f },
        { "none against full", 0.0f, 1.0f, 0.0f },
    };
    for (const Case& c : tug) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MultiplayerTopPanelVersus::StabilityFill(c.ownProgress, c.otherProgress), c.ownFill, 1e-5f);
    }
    {
        // The bar as the player sees it: the own region's progress against the other's report.
        TopPanelRig rig(true);
        rig.Report({ { "versus_average_zone_stability_progress", 0.7f } });
        const float own = rig.match.Region().average_zone_stability_progress;
        const float fill = MultiplayerTopPanelVersus::StabilityFill(own, 0.7f);
        EXPECT_NEAR(Fill(rig.versusPanel->localStabilityFillImage), fill, 1e-5f);
        // Both images share one bar, so their fills add up to one.
        EXPECT_NEAR(Fill(rig.versusPanel->opponentStabilityFillImage), 1.0f - fill, 1e-5f);
        EXPECT_EQ(Text(rig.versusPanel->opponentStabilityText), "70%");
    }
    // Own 40 against the other's 80: the own bars at 0.5 to the power 0.6, the other's full; none or below: empty.
    EXPECT_NEAR(MultiplayerTopPanelVersus::AuthorityFill(80.0f, 40.0f), 0.6598f, 1e-3f);
    // The opposing authority comes first and the side being filled second. A ratio of 80 / 40 = 2
    // is capped at a full bar.
    EXPECT_FLOAT_EQ(MultiplayerTopPanelVersus::AuthorityFill(40.0f, 80.0f), 1.0f);
    EXPECT_FLOAT_EQ(MultiplayerTopPanelVersus::AuthorityFill(40.0f, 0.0f), 0.0f);
    // A negative base with a fractional power has no real result, so values below zero must be
    // caught before the power is taken.
    EXPECT_FLOAT_EQ(MultiplayerTopPanelVersus::AuthorityFill(40.0f, -5.0f), 0.0f);

    TopPanelRig rig(true);
    rig.Report({ { "coopOpponentReputation", 30.0f } });
    const float own = rig.match.Region().authority();
    // The arguments swap between the two bars: each side's fill is measured against the other
    // side's authority.
    EXPECT_NEAR(Fill(rig.versusPanel->opponentReputationFillImages.front()),
        MultiplayerTopPanelVersus::AuthorityFill(own, 30.0f), 1e-5f);
    EXPECT_NEAR(Fill(rig.versusPanel->localReputationFillImages.front()),
        MultiplayerTopPanelVersus::AuthorityFill(30.0f, own), 1e-5f);
    EXPECT_EQ(Text(rig.versusPanel->reputationText[MultiplayerTopPanel::kOther]), "30");
    const korvun::ui::FlyingText& loss = *rig.versusPanel->opponentRepLossText.Get();
    // A loss needs an earlier figure to compare with, and the 30 just received is the first.
    EXPECT_TRUE(loss.texts.empty()) << "the first report shows no loss";
    rig.Report({ { "coopOpponentReputation", 27.0f } });
    // Asserted, because front() on an empty list would be undefined. The drop from 30 to 27 gives
    // the -3 below.
    ASSERT_EQ(loss.texts.size(), 1u);
    EXPECT_EQ(Text(loss.texts.front().text), "-3");
    rig.Report({ { "coopOpponentReputation", 29.0f } });
    // From 27 to 29 is a rise, so the list still holds just the earlier -3.
    EXPECT_EQ(loss.texts.size(), 1u) << "a gain floats nothing";
}

} // namespace
} // namespace korvun::game::test
