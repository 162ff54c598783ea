// The other player's region on the uplink minimap, fed by a real match driver over the loopback: the zones it
// sends, their records each quarter, what the pointer's tooltip reads, the ability buttons and their drops,
// pings, requests and the insurgent-move tool.
#include "game/multiplayer/match/ui/ConnectionLossWindow.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarCoop.h"
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarVersus.h"
#include "game/multiplayer/match/ui/MultiplayerSituationReportPanel.h"
#include "game/multiplayer/match/ui/RebelMoveAbilityHelper.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/map/ScreenSpaceFootprint.h"
#include "game/map/multiplayer/MinimapToken.h"
#include "game/view/ToolTip.h"
#include "game/view/ToolTipComponent.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/data/Locale.h"
#include "foundation/data/LocalizedText.h"
#include "foundation/geometry/UiMeshRenderer.h"
#include "foundation/view/Line.h"
#include "foundation/view/StateSprite.h"

#include "customscenarios/TechVariables.h"
#include "eng/res/Resources.h"
#include "tests/game/multiplayer/match/ui/MatchPictures.h"
#include "tests/game/multiplayer/match/ui/MinimapRig.h"
#include "tests/game/multiplayer/match/ui/OtherGameOverLoopback.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include "eng/core/Entity.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::MinimapAAButton;
using korvun::ui::MinimapToken;
using korvun::ui::MultiplayerMinimapZone;
using AbilityType = MultiplayerMinimapZone::AbilityType;
using Fill = MultiplayerMinimapZone::Fill;

// One fixture region is drawn twice, by a co-op rig and then a versus rig, and the two drawings
// are compared. The co-op centre kept in drawn is the reference for both the repeated zone and the
// mirrored map.
TEST(OpponentMinimap, TheOtherGamesOpeningDataMakesEachZoneOnceAndAVersusMapIsMirrored)
{
    // The flag given to the rig is the mode: false for co-op, true for versus.
    MinimapRig coop(false);
    ASSERT_EQ(coop.map->AllZones().size(), coop.fixture.world->zones.size());
    EXPECT_EQ(coop.Zone("Echo").displayName, coop.fixture.Zone("Echo").local().real_zone_name);
    // The outline is drawn where the zone lies: the middle of its corners' box.
    ZoneController& alpha = coop.fixture.Zone("Alpha");
    // The bounds start far past any corner of the region, so the first corner replaces both and
    // the loop ends with the true extent.
    float low = 1e9f;
    float high = -1e9f;
    // Corners are stored relative to their polygon's position, which must be added to each before
    // the extents mean anything in the region's world.
    for (const eng::Vector2 p : alpha.polygon.coordinates) {
        low = std::min(low, p.x + alpha.polygon.position.x);
        high = std::max(high, p.x + alpha.polygon.position.x);
    }
    // The other region's world fills the frame's width or height, whichever it reaches first.
    const float fit = coop.map->dotAndZoneReferenceScale;
    const float width = coop.map->minimapWorldWidth * fit;
    const float height = coop.map->minimapWorldHeight * fit;
    // One scale serves both axes, so neither side may overrun the 700 by 300 frame and at least
    // one must touch it. A world of 1080 by 1620, for example, would take 300 / 1620, about 0.185,
    // and be drawn 200 by 300.
    EXPECT_LE(width, 700.0f + 0.01f);
    EXPECT_LE(height, 300.0f + 0.01f);
    EXPECT_TRUE(std::fabs(width - 700.0f) < 0.01f || std::fabs(height - 300.0f) < 0.01f) << width << "x" << height;
    const eng::Vector2 drawn = coop.Zone("Alpha").centre();
    // The expected centre is the middle of the extent times the scale, with no offset added: the
    // world's origin stays the origin of the drawn map.
    EXPECT_NEAR(drawn.x, (low + high) / 2 * fit, 0.01f);
    // The other game repeats a zone of its opening data until it has a receipt: the repeat changes nothing.
    const ReceiverMember* add
        = coop.other.receiving.region.NetworkMembers().Find("MinimapAddZone", ReceiverMember::Kind::Method);
    ASSERT_NE(add, nullptr);
    // The repeat keeps Alpha's index but carries a one-point outline at the origin and another
    // name, so if it were taken the name and the centre checked below would both change. It is
    // still expected to be accepted, as apply returns true.
    EXPECT_TRUE(add->apply(
        { eng::Vector2 { 0, 0 }, PacketValues { eng::Vector2 { 0, 0 } }, alpha.index, std::string("Somewhere else") }));
    coop.fixture.harness.Step();
    // The count would be one higher if the repeat had been added as a second zone under the same
    // index.
    EXPECT_EQ(coop.map->AllZones().size(), coop.fixture.world->zones.size());
    EXPECT_EQ(coop.Zone("Alpha").displayName, alpha.local().real_zone_name);
    EXPECT_NEAR(coop.Zone("Alpha").centre().x, drawn.x, 0.01f);
    // The neighbours found for the opening data must also survive the repeat.
    EXPECT_FALSE(coop.Zone("Alpha").neighbourZoneIndexes.empty());

    // The same fixture region in versus: x changes sign and y stays, so a centre at (40, 25) in
    // co-op would stand at (-40, 25) here.
    MinimapRig versus(true);
    EXPECT_NEAR(versus.Zone("Alpha").centre().x, -drawn.x, 0.01f);
    EXPECT_NEAR(versus.Zone("Alpha").centre().y, drawn.y, 0.01f);
    // The background is flipped by a negative x scale, so its ground stays under the zones, whose
    // positions are mirrored too.
    EXPECT_LT(versus.map->background->GetEntity().GetTransform().LocalScale().x, 0.0f);
}

// The other game names its map and world: an official map's picture of its ground lies under the zones, whose fills
// then let it through; a picture the game's data lacks, or one of another shape than the region sent (a level
// played under an official map's name), leaves the plain ground with the reason logged.
TEST(OpponentMinimap, TheOtherMapsPictureLiesUnderTheZonesOnlyWhenItIsInTheDataAndOfTheRegionsShape)
{
    const std::filesystem::path gameData = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
    struct Case {
        const char* ident;
        float width;
        float height;
        bool withGameData;
        const char* shown; ///< The picture's path, or none.
        const char* warning; ///< What the log says, or none.
    };
    // The first two rows differ in size but share the ratio 2 to 3 (1080 / 1620 and 540 / 810),
    // and both get their picture. The third is 4 to 3, so the known name alone is not enough. The
    // last names a map with no picture, which leaves the plain ground without a warning.
    const Case cases[] = {
        { "KHOST", 1080.0f, 1620.0f, true, "PC/minimap_backgrounds/mountain_pass", nullptr },
        { "ERUPTION", 540.0f, 810.0f, true, "PC/minimap_backgrounds/devil's_peak", nullptr },
        { "KHOST", 1024.0f, 768.0f, true, nullptr, "not of the other region's shape" },
        { "KHOST", 1080.0f, 1620.0f, false, nullptr, "is not in the game's data" },
        { "ATLANTIS", 1080.0f, 1620.0f, true, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
        MinimapRig rig(false);
        // The fill's colour is read before the map is named, as the baseline that shows whether
        // the fills became more transparent.
        const eng::Color plainFill = rig.Zone("Alpha").zoneFill->color;
        test_support::LogCapture log;
        // The packaged data is held in an optional so that it is present just in the rows that ask
        // for it, and it goes at the end of the pass, before the next row builds its rig.
        std::optional<test_support::ScopedPackagedData> packaged;
        if (c.withGameData) packaged.emplace(gameData);
        const ReceiverMember* initialise
            = rig.other.receiving.region.NetworkMembers().Find("MinimapInitialise", ReceiverMember::Kind::Method);
        ASSERT_NE(initialise, nullptr);
        // The arguments go by position: the map's name, the world's width and height, then an
        // empty list. The member is found by name and applied directly, without passing through
        // the transport.
        ASSERT_TRUE(initialise->apply({ std::string(c.ident), c.width, c.height, PacketValues {} }));
        // The picture and the fills are read after a frame has run, not straight after the record
        // is applied.
        rig.fixture.harness.Step();
        const eng::Image& picture = *rig.map->background.Get();
        const eng::Color fill = rig.Zone("Alpha").zoneFill->color;
        if (c.shown != nullptr) {
            ASSERT_NE(picture.sprite, nullptr);
            EXPECT_EQ(eng::Resources::PathOf(picture.sprite.get()), c.shown);
            EXPECT_LT(fill.a, plainFill.a) << "the ground shows through the fills";
        } else {
            EXPECT_EQ(picture.sprite, nullptr);
            EXPECT_FLOAT_EQ(fill.a, plainFill.a);
        }
        // The count must be exactly one, so a warning repeated in the log fails as well. Rows
        // without a warning search for the wider phrase, which catches any complaint about the
        // background.
        if (c.warning != nullptr)
            EXPECT_EQ(log.CountContaining("Warning", c.warning), 1);
        else
            EXPECT_EQ(log.CountContaining("Warning", "minimap background"), 0);
    }
}

// A change made in the fixture's world has to travel the whole way: Quarter runs the exchange, the
// received region takes the record, and the minimap's zone takes its fill and metadata from that.
TEST(OpponentMinimap, EachQuarterTheZonesTakeTheirRecordsAndColoursFromTheOtherRegion)
{
    MinimapRig rig(true);
    // The flag is set in the simulated world before the quarter, since the quarter's records are
    // what carry it to the minimap.
    rig.fixture.Zone("Foxtrot").local().zone_rebel_control = true;
    rig.Quarter();
    EXPECT_EQ(rig.Zone("Foxtrot").fill(), Fill::Rebel);
    EXPECT_TRUE(rig.Zone("Echo").metadata().hasHQ);
    EXPECT_FALSE(rig.Zone("Echo").canSpawnRebels()) << "the headquarters stands there";
    // The zone drawn must hold the same metadata as the received region's record, looked up by
    // zone index, so nothing is lost between the record and the map.
    EXPECT_EQ(
        rig.Zone("Echo").metadata(), rig.other.receiving.region.zones.at(rig.fixture.Zone("Echo").index).metadata);
}

// Both modes use the same insurgent-held zone. Versus gives the name and who controls it on one
// line, while co-op breaks the lines and adds stability, local support and concern.
TEST(OpponentMinimap, ThePointersZoneShowsItsTooltipAndLeavingTheMapHidesIt)
{
    for (const bool versus : { false, true }) {
        SCOPED_TRACE(versus ? "versus" : "co-op");
        MinimapRig rig(versus);
        rig.fixture.Zone("Foxtrot").local().zone_rebel_control = true;
        rig.Quarter();
        rig.Point(rig.Zone("Foxtrot"));
        ASSERT_TRUE(rig.map->tooltipShown());
        const std::string name = rig.fixture.Zone("Foxtrot").local().real_zone_name;
        if (versus) {
            // Searching backwards from position 0 can match just at the start of the text, so a
            // result of 0 means the tooltip begins with these words.
            EXPECT_EQ(rig.map->tooltipText().rfind("<b>" + name + "</b> - Insurgent Controlled", 0), 0u)
                << rig.map->tooltipText();
            EXPECT_EQ(rig.map->tooltipText().find("Stability"), std::string::npos);
        } else {
            const std::string text = rig.map->tooltipText();
            EXPECT_EQ(text.rfind("<b>" + name + "</b>\n Insurgent Controlled\n Stability: ", 0), 0u) << text;
            EXPECT_NE(text.find("\n Local Support level: "), std::string::npos) << text;
            EXPECT_NE(text.find("\n Concern ("), std::string::npos) << text;
        }
        // The tooltip's box keeps a width of at least 150, however short its text is.
        EXPECT_GE(rig.map->zoneHoverTooltipRoot->SizeDelta().x, 150.0f);
        // The raycaster is called directly with a point far outside the map. It finds no zone
        // there, which must clear the highlighted zone and hide the tooltip together.
        rig.map->zoneRaycaster->Update({ 5000.0f, 5000.0f }, rig.map->AllZones());
        EXPECT_FALSE(rig.map->tooltipShown());
        EXPECT_EQ(rig.map->highlightedZone, nullptr);
    }
}

// Time here is the rig's own clock, moved by hand. The test then shows three marks that belong to
// one zone at a time or expire: the ping's flash, the request for an ability and the insurgents'
// focus.
TEST(OpponentMinimap, PingsFlashOnceWithinSixSecondsAndOnlyOneZoneCarriesEachRequestOrTheFocus)
{
    MinimapRig rig(false);
    MultiplayerMinimapZone& alpha = rig.Zone("Alpha");
    MultiplayerMinimapZone& bravo = rig.Zone("Bravo");
    rig.map->OnOpponentPingedOwnZone(alpha.zoneIndex);
    // Seven seconds pass before a frame looks at the ping, one more than the six it lasts, so the
    // zone must not flash.
    rig.now += 7.0f;
    rig.fixture.harness.Step();
    EXPECT_FALSE(alpha.isFlashing()) << "seen too late";
    // The late ping is gone, so a new one is sent. Two seconds later it is still within the six
    // and the flash starts.
    rig.map->OnOpponentPingedOwnZone(alpha.zoneIndex);
    rig.now += 2.0f;
    rig.fixture.harness.Step();
    EXPECT_TRUE(alpha.isFlashing());

    // A second request for the same ability moves the mark instead of adding one: after Bravo is
    // asked for, Alpha's mark must be gone.
    rig.map->AddRequestedAbilityUse(AbilityType::Airstrike, alpha.zoneIndex);
    rig.map->AddRequestedAbilityUse(AbilityType::Airstrike, bravo.zoneIndex);
    EXPECT_FALSE(alpha.requestShown(AbilityType::Airstrike));
    EXPECT_TRUE(bravo.requestShown(AbilityType::Airstrike));

    // Focus works as a switch with one holder. Choosing Alpha lights it, choosing Bravo moves the
    // focus there, and choosing Bravo again turns it off.
    rig.map->RebelFocusZone(alpha.zoneIndex);
    EXPECT_TRUE(alpha.showsRebelFocus());
    rig.map->RebelFocusZone(bravo.zoneIndex);
    EXPECT_FALSE(alpha.showsRebelFocus());
    EXPECT_TRUE(bravo.showsRebelFocus());
    rig.map->RebelFocusZone(bravo.zoneIndex);
    EXPECT_FALSE(bravo.showsRebelFocus());
}

// Positions and head counts arrive as two arrays paired by index. A dot for 1 person is drawn at
// scale 1 and a dot for 16 at scale 8, so the size does not grow in step with the count.
TEST(OpponentMinimap, InsurgentDotsAreSizedByThePersonsTheyStandFor)
{
    MinimapRig rig(true);
    const std::vector<eng::Vector2> at { { 0, 0 }, { 10, 10 } };
    // The last argument maps a position to where it is drawn. Here it returns its input, so just
    // the sizes matter.
    rig.map->rebelDotsManager.AddRebelDots(at, { 1, 16 }, [](eng::Vector2 p) { return p; });
    ASSERT_EQ(rig.map->rebelDotsManager.activeCount(), 2u);
    const auto& dots = rig.map->rebelDotsManager.activeDotsAndUnscaledPositions;
    EXPECT_FLOAT_EQ(dots[0].first->GetEntity().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(dots[1].first->GetEntity().GetTransform().LocalScale().x, 8.0f);
    // One position with no counts makes zero pairs. The active count falls from 2 to 0, which also
    // shows that a new set replaces the dots of the one before.
    rig.map->rebelDotsManager.AddRebelDots({ { 1, 1 } }, {}, [](eng::Vector2 p) { return p; });
    EXPECT_EQ(rig.map->rebelDotsManager.activeCount(), 0u) << "arrays of different lengths pair up to the shorter";
}

/// The other region's insurgents, as its next quarter sends their dots, stand on the minimap where they stand in
/// their zones, through the layout of the frames that follow, however the region is drawn.
TEST(OpponentMinimap, TheOtherRegionsInsurgentDotsStandInTheirZones)
{
    for (const bool versus : { false, true }) {
        for (const char* name : { "Bravo", "Foxtrot" }) {
            SCOPED_TRACE(std::string(versus ? "versus, " : "co-op, ") + name);
            MinimapRig rig(versus);
            DotSystem& dots = *rig.fixture.world->dotsystem;
            const int32_t zone = rig.fixture.Zone(name).index;
            // Without insurgents in the zone there would be no dots to send, and the wait below
            // could not end well.
            ASSERT_GT(dots.Add(zone, 6, 0), 0);
            rig.Quarter();
            // The dots come over the loopback, so both ends are pumped until the received region
            // holds some; reading at once could find none.
            ASSERT_TRUE(rig.other.PumpUntil([&] { return !rig.other.receiving.region.rebelDotPositions.empty(); }));
            rig.fixture.harness.Step(3);
            const auto& shown = rig.map->rebelDotsManager.activeDotsAndUnscaledPositions;
            // Each dot of the zone in the simulation must have its one dot on the minimap, none
            // merged or left over from elsewhere.
            ASSERT_EQ(shown.size(), dots.Zone(zone).dots[0].size());
            const MultiplayerMinimapZone& drawn = rig.Zone(name);
            for (const auto& [dot, unscaled] : shown) {
                // The expected place uses the map's own scaling, the same as the outline's corners
                // below, so the check holds for the mirrored versus map without a case of its own.
                const eng::Vector2 expected = rig.map->ScalePosition(unscaled);
                const eng::Vector3 at = dot->GetEntity().GetTransform().LocalPosition();
                EXPECT_NEAR(at.x, expected.x, 0.01f);
                EXPECT_NEAR(at.y, expected.y, 0.01f);
                // Inside the zone drawn: no farther from its centre than its farthest outline point.
                float reach = 0.0f;
                // The farthest corner sets the radius of a circle round the drawn centre. With a
                // farthest corner 30 across and 40 up, the reach is 50 and a dot at distance 48
                // passes. This is looser than a test against the outline, but a dot standing in
                // another part of the map fails it.
                for (const eng::Vector2 p : rig.fixture.Zone(name).polygon.coordinates) {
                    const eng::Vector2 corner = rig.map->ScalePosition(p + rig.fixture.Zone(name).polygon.position);
                    reach = std::max(reach, std::hypot(corner.x - drawn.centre().x, corner.y - drawn.centre().y));
                }
                EXPECT_LE(std::hypot(at.x - drawn.centre().x, at.y - drawn.centre().y), reach + 0.01f)
                    << "a dot at " << at.x << ", " << at.y << " outside " << name;
            }
        }
    }
}

// The co-op half covers a button that appears with command of it, one drop that is sent and one
// that is refused. The versus half covers which buttons exist and the conditions under which the
// insurgent move shows.
TEST(OpponentMinimap, TheAbilityButtonsShowByModeAndADropIsSentOnlyWhereTheZoneTakesIt)
{
    MinimapRig coop(false);
    EXPECT_TRUE(coop.Button(AbilityType::Ping).shown());
    EXPECT_FALSE(coop.Button(AbilityType::Airstrike).shown()) << "not this player's command";
    EXPECT_FALSE(coop.Button(AbilityType::RebelCamp).shown());
    // The command is granted in the region's data, and the buttons are then told to work out their
    // states again before the check.
    coop.fixture.Region().coop_airstrike_commander = true;
    coop.map->UpdateAAButtonStates();
    EXPECT_TRUE(coop.Button(AbilityType::Airstrike).shown());
    coop.Quarter();
    MultiplayerMinimapZone& alpha = coop.Zone("Alpha");
    // A drop lands on the zone under the pointer, so the pointer is put on Alpha before the button
    // is pressed and released.
    coop.Point(alpha);
    coop.Button(AbilityType::Ping).OnMouseDown();
    coop.Button(AbilityType::Ping).Drop();
    ASSERT_EQ(coop.sent.size(), 1u);
    // What leaves the map is the gift's type with the index of the zone it was dropped on.
    EXPECT_EQ(coop.sent[0], std::make_pair(GiftCard::Type::Ping, alpha.zoneIndex));
    // With an empty charge pool the air strike is refused: the list of sent gifts stays at one and
    // the refusal is heard. The sound list holds that single entry, so the ping before it played
    // nothing into it.
    coop.fixture.Region().airstrikeChargePool = 0;
    coop.Button(AbilityType::Airstrike).OnMouseDown();
    coop.Button(AbilityType::Airstrike).Drop();
    EXPECT_EQ(coop.sent.size(), 1u);
    EXPECT_EQ(coop.sounds, std::vector<std::string> { "audio/Solder_cant_move-v2" });

    // The capture starts before the versus rig is built, so an error logged while the buttons are
    // being made is counted too.
    test_support::LogCapture log;
    MinimapRig versus(true);
    EXPECT_FALSE(versus.Button(AbilityType::Ping).shown());
    EXPECT_TRUE(versus.Button(AbilityType::RebelCamp).shown());
    EXPECT_FALSE(versus.Button(AbilityType::RebelSpawn).shown()) << "the other player has no insurgent base";
    // The move shows once the other region has had a camp, while it holds insurgents to move.
    OpponentWorldInfo& other = *versus.other.driver->receivedOpponentWorld();
    // This is the count of camps the other region has ever had, a condition apart from the zones
    // and insurgents it holds now, which the cases below vary.
    other.opponent_num_rebel_base_ever = 1;
    struct Case {
        int32_t rebelZones;
        int32_t rebels;
        bool shown;
    };
    // Both figures must be above zero: a zone without insurgents, or insurgents without a zone,
    // hides the button. The last case shows it coming back after it was hidden.
    for (const Case& c : { Case { 1, 6, true }, Case { 1, 0, false }, Case { 0, 6, false }, Case { 2, 9, true } }) {
        other.coopOpponentRebelZones = c.rebelZones;
        other.coop_opponent_total_rebels = c.rebels;
        versus.fixture.harness.Step(2);
        EXPECT_EQ(versus.Button(AbilityType::RebelMove).shown(), c.shown) << c.rebelZones << " zones, " << c.rebels;
    }
    EXPECT_EQ(log.CountContaining("Error", "Unable to locate ability of type RebelMove"), 0) << "the region holds it";
}

/// Each kind of the other region's tokens, as its record arrives, and each ability button of both modes shows a
/// small square picture of its own, so a player tells a coalition soldier from a national one, a tank from a
/// specialist and an air strike from a drone at a glance.
TEST(OpponentMinimap, EveryTokenKindAndAbilityButtonShowsASmallSquarePictureOfItsOwn)
{
    using TokenType = MinimapToken::TokenType;
    // Each kind is put alone into Alpha's cluster and its picture's path collected. The buttons of
    // both modes are then checked in the same way.
    MinimapRig rig(true);
    rig.Quarter();
    MultiplayerMinimapZone& alpha = rig.Zone("Alpha");
    korvun::ui::MinimapTokenCluster& cluster = *alpha.tokenCluster.Get();
    std::set<std::string> tokenPictures;
    int kinds = 0;
    // The loop walks the numeric values from 1, leaving out 0, up to CaveOccupied. It relies on
    // the kinds being numbered without gaps, and a kind numbered after CaveOccupied would not be
    // visited.
    for (int32_t n = 1; n <= static_cast<int32_t>(TokenType::CaveOccupied); ++n) {
        const auto type = static_cast<TokenType>(n);
        SCOPED_TRACE(std::string(MinimapToken::NameOf(type)));
        // The cluster is set up afresh and its queue emptied for each kind, so an icon from the
        // previous record can neither hold a slot nor be mistaken for this one.
        cluster.Init();
        cluster.aaQueue.clear();
        cluster.UpdateToken(MultiplayerTokenMetadata { alpha.zoneIndex, 1.0f, n, 0, false });
        const MinimapToken* shown = nullptr;
        // Which slot a token takes depends on its kind, so the top row, the bottom row and the
        // ability slot are all searched.
        for (const auto& slot : cluster.topTokens)
            if (slot->type() == type) shown = slot.Get();
        for (const auto& slot : cluster.bottomTokens)
            if (slot->type() == type) shown = slot.Get();
        if (cluster.aaToken->type() == type) shown = cluster.aaToken.Get();
        ASSERT_NE(shown, nullptr) << "the record shows no icon";
        // The set keeps equal paths once, so two kinds with the same picture leave it smaller than
        // the number of kinds counted beside it.
        tokenPictures.insert(ExpectSmallSquarePicture(shown->icon.Get()));
        ++kinds;
    }
    EXPECT_EQ(tokenPictures.size(), static_cast<size_t>(kinds)) << "two kinds of token look alike";

    for (const bool versus : { false, true }) {
        MinimapRig mode(versus);
        std::set<std::string> buttonPictures;
        // Buttons are compared within one mode. The same picture may serve in both modes, since
        // the set starts empty for each.
        for (const auto& button : mode.map->aaButtons) {
            SCOPED_TRACE(MinimapAAButton::TooltipTitle(button->abilityType));
            buttonPictures.insert(ExpectSmallSquarePicture(button->icon.Get()));
        }
        EXPECT_EQ(buttonPictures.size(), mode.map->aaButtons.size()) << "two ability buttons look alike";
    }
}

/// The deployment button shows as many insurgents as a deployment would send the other region, as that game
/// reports the insurgents its region still needs: one to four, the figure the drop sends; its token shows the same.
TEST(OpponentMinimap, TheDeploymentButtonShowsTheInsurgentsADeploymentSends)
{
    MinimapRig rig(true);
    using Target = KorvunPacket::Target;
    const OpponentWorldInfo& other = *rig.other.driver->opponentWorldInfo();
    // The deployment button shows while the other region has a camp, so the camp is reported
    // first, over the transport as the other game would send it.
    rig.other.receiving.transport->SendImmediateProperty(Target::Host, "opponent_num_rebel_base", int32_t { 1 });
    ASSERT_TRUE(rig.other.PumpUntil([&] { return other.opponent_num_rebel_base == 1; }));
    struct Case {
        int32_t rebelsNeeded;
        const char* picture;
    };
    // The figure is held between 1 and 4: 0 and -5 both show one insurgent, 9 shows four, and 1 to
    // 4 show themselves.
    const Case cases[] = {
        { 2, "sprites/minimap/abilities/RebelSpawn2" },
        { 0, "sprites/minimap/abilities/RebelSpawn1" },
        { 1, "sprites/minimap/abilities/RebelSpawn1" },
        { 3, "sprites/minimap/abilities/RebelSpawn3" },
        { 4, "sprites/minimap/abilities/RebelSpawn4" },
        { 9, "sprites/minimap/abilities/RebelSpawn4" },
        { -5, "sprites/minimap/abilities/RebelSpawn1" },
    };
    MinimapAAButton& button = rig.Button(AbilityType::RebelSpawn);
    std::set<std::string> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rebelsNeeded) + " insurgents needed");
        rig.other.receiving.transport->SendImmediateProperty(Target::Host, "opponentRebelsNeeded", c.rebelsNeeded);
        // The rows change one property in turn, so each must arrive before the frame runs, or the
        // picture of the previous row would be read.
        ASSERT_TRUE(rig.other.PumpUntil([&] { return other.opponentRebelsNeeded == c.rebelsNeeded; }));
        rig.fixture.harness.Step();
        ASSERT_TRUE(button.shown()) << "the other region holds a camp";
        const std::string shown = ExpectSmallSquarePicture(button.icon.Get());
        EXPECT_EQ(shown, c.picture);
        pictures.insert(shown);
        // Pressing the button makes the token that follows the pointer, which must carry the same
        // picture as the button.
        button.OnMouseDown();
        EXPECT_EQ(ExpectSmallSquarePicture(button.dragToken->GetEntity().Get<eng::Image>()), c.picture)
            << "the dragged token";
        // The drag is called off without a drop, so the next row starts with no token in hand.
        EXPECT_TRUE(button.CancelDeployment());
    }
    // Seven rows give four different paths, because the values outside the range fall back on the
    // pictures for one and four.
    EXPECT_EQ(pictures.size(), 4u) << "a picture for each of one to four insurgents";
}

/// Resting the pointer on an ability button shows its name and its charge: the insurgents a ready deployment
/// sends, the share charged, or that the charge has not moved for a turn.
TEST(OpponentMinimap, AnAbilityButtonsTooltipTellsItsChargeAsThePlayerHoversIt)
{
    const std::filesystem::path gameData = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
    struct Case {
        bool versus;
        AbilityType ability;
        int32_t charges; ///< In the shared pool.
        float chargerCooldown;
        int32_t rebelsNeeded; ///< By the other region.
        int turnsWithoutCharge; ///< Turns that pass with the charger where it stands.
        const char* shown;
    };
    // The share charged is one minus the cooldown, so 0.75 left reads 25%. A stored charge
    // outranks the cooldown: the camp with two charges reads 100% although its cooldown is full
    // and a turn has passed. A ready deployment shows its head count instead, 7 capped to 4, and
    // the ping reads 100% with no charge at all.
    const Case cases[] = {
        { true, AbilityType::RebelSpawn, 1, 1.0f, 7, 0, "Insurgent Deployment: 4" },
        { true, AbilityType::RebelSpawn, 1, 1.0f, 2, 0, "Insurgent Deployment: 2" },
        { true, AbilityType::RebelSpawn, 0, 0.5f, 7, 0, "Insurgent Deployment\n50% charged" },
        { true, AbilityType::RebelSpawn, 0, 0.5f, 7, 1, "Insurgent Deployment:\nNot charging" },
        { true, AbilityType::RebelCamp, 2, 1.0f, 0, 1, "Insurgent Camp\n100% charged" },
        { true, AbilityType::RebelCamp, 0, 0.75f, 0, 0, "Insurgent Camp\n25% charged" },
        { true, AbilityType::RebelCamp, 0, 0.75f, 0, 2, "Insurgent Camp:\nNot charging" },
        { false, AbilityType::Ping, 0, 1.0f, 0, 1, "Ping\n100% charged" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MinimapAAButton::TooltipTitle(c.ability)) + ", " + std::to_string(c.charges)
            + " charges, " + std::to_string(c.turnsWithoutCharge) + " turns still");
        MinimapRig rig(c.versus);
        test_support::ScopedPackagedData packaged(gameData);
        OpponentWorldInfo& other = *rig.other.driver->receivedOpponentWorld();
        // Both counts of camps are set, now and ever, because the deployment button has to be
        // shown before its tooltip can be read.
        other.opponent_num_rebel_base = 1;
        other.opponent_num_rebel_base_ever = 1;
        other.opponentRebelsNeeded = c.rebelsNeeded;
        // Charges go just to the pool of the ability under test, so a tooltip reading the wrong
        // pool would show the wrong text.
        rig.fixture.Region().rebelSpawnChargePool = c.ability == AbilityType::RebelSpawn ? c.charges : 0;
        rig.fixture.Region().rebelCampChargePool = c.ability == AbilityType::RebelCamp ? c.charges : 0;
        // The cooldown comes from the case instead of a running charger and stays the same from
        // turn to turn. The case is captured by reference, which holds because it outlives the rig
        // made in this pass.
        rig.map->chargerCooldown = [&c](AbilityType) { return c.chargerCooldown; };
        // The game turn is shared by the whole program, not owned by the rig, so its value is kept
        // here to be put back.
        const int32_t turn = Simulator::gameturn();
        // A frame runs in the starting turn first, so the turns that follow pass after the button
        // has been seen with this charge.
        rig.fixture.harness.Step();
        // Each turn gets a frame of its own with the cooldown unmoved. One such turn is enough to
        // change 50% charged into not charging.
        for (int t = 1; t <= c.turnsWithoutCharge; ++t) {
            Simulator::SetGameturn(turn + t);
            rig.fixture.harness.Step();
        }
        MinimapAAButton& button = rig.Button(c.ability);
        ASSERT_TRUE(button.shown());
        korvun::ui::ToolTip& tip = *button.toolTip.Get();
        // Leaving before entering makes the hover begin anew, whatever state the tooltip was in.
        tip.OnExit();
        tip.OnEnter();
        // The panel appears after the pointer has rested a while, and it may not exist before
        // then, so the pointer to it is tested before it is asked whether it shows. The limit of
        // 200 frames lets a tooltip that stays away fail below instead of looping without end.
        for (int frame = 0; frame < 200 && !(tip.toolTipComponent.Get() && tip.toolTipComponent->IsShown()); ++frame)
            rig.fixture.harness.Step();
        // The turn is put back before the two assertions that follow, since a failing one leaves
        // the test at once.
        Simulator::SetGameturn(turn);
        ASSERT_NE(tip.toolTipComponent.Get(), nullptr) << "no panel after resting on the button";
        ASSERT_TRUE(tip.toolTipComponent->IsShown());
        EXPECT_EQ(tip.toolTipComponent->toolTipText->Text(), c.shown);
        tip.OnExit();
    }
}

/// The match's icons are what tools/sprites/match_icons.py draws.
TEST(OpponentMinimap, TheMatchIconsAreWhatTheirScriptDraws)
{
    // The script draws into a temporary folder, never over the kept pictures, and the two sets are
    // then compared byte for byte.
    const std::filesystem::path source = VESKO_SOURCE_DIR;
    test_support::TempFolder folder;
    const std::filesystem::path out = folder.Path() / "data";
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (source / "tools/sprites/match_icons.py").string(), out.string() },
        folder.Path() / "output.txt");
    // If the script fails the test ends here and shows its output, rather than comparing a partly
    // filled folder.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        // The path below the output folder is looked up under the source's data folder, so a file
        // drawn at sprites/a.png is compared with data/sprites/a.png.
        const std::filesystem::path kept = source / "data" / std::filesystem::relative(entry.path(), out);
        SCOPED_TRACE(kept.string());
        EXPECT_EQ(test_support::FileBytes(entry.path()), test_support::FileBytes(kept)) << "run the script and commit";
        ++compared;
    }
    // The loop visits the files that were drawn, so on its own it would pass if the script drew
    // nothing. The count closes that gap and must change with the number of icons.
    EXPECT_EQ(compared, 21) << "every unit, air support, move and ability icon, the deployment's in four";
}

/// Where a slot of a zone's icons lies outside the zone's box on the map, as the player sees both.
std::vector<std::string> SlotsOutsideTheirZones(const korvun::ui::MultiplayerMinimap& map)
{
    std::vector<std::string> outside;
    for (const MultiplayerMinimapZone* zone : map.AllZones()) {
        // The box is in the zone's own space, while the slots give their corners in world space.
        // Two opposite corners of the box are therefore carried over by the zone's matrix before
        // anything is compared.
        const eng::Rect box = zone->box();
        const eng::Matrix4x4 toScreen = zone->GetEntity().GetTransform().LocalToWorldMatrix();
        const eng::Vector3 low = toScreen.MultiplyPoint({ box.xMin(), box.yMin(), 0.0f });
        const eng::Vector3 high = toScreen.MultiplyPoint({ box.xMax(), box.yMax(), 0.0f });
        const korvun::ui::MinimapTokenCluster& cluster = *zone->tokenCluster.Get();
        std::vector<std::pair<std::string, const MinimapToken*>> slots;
        for (size_t i = 0; i < cluster.topTokens.size(); ++i)
            slots.emplace_back("top slot " + std::to_string(i), cluster.topTokens[i].Get());
        for (size_t i = 0; i < cluster.bottomTokens.size(); ++i)
            slots.emplace_back("bottom slot " + std::to_string(i), cluster.bottomTokens[i].Get());
        slots.emplace_back("ability slot", cluster.aaToken.Get());
        // Corners may pass the edge by this much. With an edge at x = 40, a corner at 40.005 is
        // accepted and one at 40.02 is reported.
        constexpr float kRounding = 0.01f;
        // The smaller and larger of the two carried corners are taken on each axis, because a
        // mirrored drawing can put the box's low corner on the right.
        for (const auto& [name, slot] : slots)
            for (const eng::Vector3& corner : slot->GetEntity().Get<eng::UiRect>()->GetWorldCorners())
                if (corner.x < std::min(low.x, high.x) - kRounding || corner.x > std::max(low.x, high.x) + kRounding
                    || corner.y < std::min(low.y, high.y) - kRounding
                    || corner.y > std::max(low.y, high.y) + kRounding) {
                    outside.push_back(zone->displayName + " " + name + " at (" + std::to_string(corner.x) + ", "
                        + std::to_string(corner.y) + ") outside " + std::to_string(std::abs(high.x - low.x)) + " x "
                        + std::to_string(std::abs(high.y - low.y)));
                    // This leaves the loop over corners alone, so a slot is reported once, by its
                    // first corner outside, and the other slots are still checked.
                    break;
                }
    }
    return outside;
}

// The parameter is a pointer to one of the official maps' launchers, and the rig is built from
// what it points to.
class OpponentMinimapOnOfficialMaps : public ::testing::TestWithParam<const Launcher*> { };

/// However small a zone of the other region is drawn, its icons stay on it and never over a neighbour, in the
/// desktop's wide frame and the phone's tall one.
TEST_P(OpponentMinimapOnOfficialMaps, EverySlotOfAZoneLiesInsideTheZone)
{
    // The frames differ in shape, so the scale is limited by the width in some and by the height
    // in others, and the smallest zones come out at different sizes.
    for (const eng::Vector2 frame :
        { eng::Vector2 { 516.0f, 442.0f }, eng::Vector2 { 700.0f, 300.0f }, eng::Vector2 { 480.0f, 600.0f } }) {
        SCOPED_TRACE(std::to_string(frame.x) + " x " + std::to_string(frame.y) + " frame");
        MinimapRig rig(true, *GetParam(), frame);
        rig.Quarter();
        // The zones must all be there first, as a map with none would have no slot outside and
        // would pass.
        ASSERT_EQ(rig.map->AllZones().size(), rig.fixture.world->zones.size());
        const std::vector<std::string> outside = SlotsOutsideTheirZones(*rig.map);
        // The message after the check is evaluated when the check fails, so the first entry is not
        // read from an empty list.
        EXPECT_TRUE(outside.empty()) << outside.size() << " slots, the first: " << outside.front();
    }
}

// One test is made for each launcher in the list, so a map added there is covered without a change
// here.
INSTANTIATE_TEST_SUITE_P(OfficialMaps, OpponentMinimapOnOfficialMaps,
    ::testing::ValuesIn(Launcher::All().begin(), Launcher::All().end()),
    [](const ::testing::TestParamInfo<const Launcher*>& map) {
        // The scene's name becomes part of the test's name. The framework needs these names to be
        // unique and made of letters, digits and underscores.
        return std::string(LevelSceneName(map.param->level_scene2d));
    });

// The origin holds 12 insurgents, so three accepted drops send 5, 5 and the remaining 2. The value
// a drop returns tells whether the tool stays in hand: true while insurgents are left to send,
// false once the last have gone.
TEST(OpponentMinimap, TheInsurgentMoveToolSendsAtMostFiveADropAndEndsWhenAllAreSent)
{
    MinimapRig rig(true);
    MultiplayerMinimapZone& origin = rig.Zone("Bravo");
    // The zone's record is copied, changed and set back whole, so the other values in it stay as
    // they were received.
    MultiplayerZoneMetadata held = origin.metadata();
    held.zone_rebel_control = true;
    held.rebel_rebel = 12;
    origin.SetMetadata(held);
    // Alpha and Charlie are made neighbours here because a move needs a neighbour or a tunnel to
    // its target, and the test drops on both.
    origin.AddNeighbours({ rig.Zone("Alpha").zoneIndex, rig.Zone("Charlie").zoneIndex });
    korvun::ui::RebelMoveAbilityHelper& tool = rig.map->rebelMoveAbilityHelper();
    // The first drop picks the origin instead of sending anything, and the zone then shows its
    // move token.
    EXPECT_TRUE(tool.ProcessAbilityDrop(&origin));
    EXPECT_TRUE(origin.isShowingRebelMoveToken());
    // Pointing at a neighbour draws the insurgents' prints from the origin to it.
    rig.map->zoneRaycaster->highlighted = &rig.Zone("Alpha");
    tool.UpdateFootprints();
    ASSERT_GT(tool.footprintsShown(), 0u);
    for (const eng::Handle<eng::Image>& print : tool.spawnedPrints) {
        const auto* footprint = print->GetEntity().Get<ScreenSpaceFootprint>();
        ASSERT_NE(footprint, nullptr);
        ASSERT_NE(footprint->footprint.Get(), nullptr);
        EXPECT_EQ(footprint->footprint->GetState(), ScreenSpaceFootprint::kRebelState);
        EXPECT_GT(print->color.r, 0.8f) << "the insurgents' red";
    }
    rig.map->zoneRaycaster->highlighted = nullptr;
    tool.UpdateFootprints();
    EXPECT_EQ(tool.footprintsShown(), 0u) << "pointing nowhere hides them";
    // A zone that cannot be reached is refused with a sound, but the origin stays picked: the drop
    // returns true and no move is recorded.
    EXPECT_TRUE(tool.ProcessAbilityDrop(&rig.Zone("Foxtrot")));
    EXPECT_TRUE(rig.moves.empty()) << "neither neighbour nor tunnel";
    EXPECT_EQ(rig.sounds.size(), 1u);
    EXPECT_TRUE(tool.ProcessAbilityDrop(&rig.Zone("Alpha")));
    EXPECT_TRUE(tool.ProcessAbilityDrop(&rig.Zone("Charlie")));
    // Alpha is chosen a second time and takes the last two. With nobody left, the drop returns
    // false and the origin is let go.
    EXPECT_FALSE(tool.ProcessAbilityDrop(&rig.Zone("Alpha")));
    const int32_t from = origin.zoneIndex;
    // Each move starts with the origin's and the target's index and ends with the number sent. The
    // numbers 5, 5 and 2 add up to the 12 held, and the refused drop on Foxtrot leaves no entry.
    EXPECT_EQ(rig.moves,
        (std::vector<std::vector<int32_t>> { { from, rig.Zone("Alpha").zoneIndex, 0, 5 },
            { from, rig.Zone("Charlie").zoneIndex, 0, 5 }, { from, rig.Zone("Alpha").zoneIndex, 0, 2 } }));
    EXPECT_EQ(tool.fromZone, nullptr) << "the third drop ended the selection";
    EXPECT_FALSE(origin.allowRebelMove) << "an attack keeps its origin until the marches end";
    // The other game reports the marches' end, then that the origin may move again.
    rig.other.transport.SendImmediateMethod(
        KorvunPacket::Target::Player, "ReceiveRebelMoveFinished", { from, rig.Zone("Alpha").zoneIndex });
    rig.other.transport.SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveRebelMoveAllowed", { from });
    // Both messages cross the loopback, and the permission is sent last, so the wait is for that
    // one. The frame after it lets the minimap act on what the region received.
    EXPECT_TRUE(rig.other.PumpUntil([&] { return rig.other.receiving.region.rebelMovesAllowed.size() == 1; }));
    rig.fixture.harness.Step();
    EXPECT_TRUE(origin.allowRebelMove);
    EXPECT_FALSE(origin.isShowingRebelMoveToken());
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

// The figures are worked out from the other region's record alone, without building a panel, so
// each row is a record with a few values changed and the texts expected from it.
TEST(SituationReport, TheOtherRegionsFiguresReadAsThePlayerSeesThem)
{
    struct Case {
        const char* what;
        bool coop;
        OpponentWorldInfo other;
        const char* inflation;
        const char* stability;
        const char* authority;
        int arrow;
    };
    // Builds a default record and lets the row change just the values it is about. The rest keep
    // their defaults, which read as 0%, 0% and 0.
    const auto with = [](std::function<void(OpponentWorldInfo&)> edit) {
        OpponentWorldInfo made;
        edit(made);
        return made;
    };
    // Inflation is a share of 16 and is not capped, so 20 reads 125%. In co-op the authority is
    // gain plus loss, rounded with halves going to the even number: 3 - 1 gives 2, -0.5 gives 0
    // and -1.5 gives -2. The arrow follows the rounded figure, so a loss of half a point shows
    // none.
    const Case cases[] = {
        { "inflation 8 of 16", true, with([](auto& o) { o.coopOpponentInflation = 8; }), "50%", "0%", "0", 0 },
        { "inflation past the scale", true, with([](auto& o) { o.coopOpponentInflation = 20; }), "125%", "0%", "0", 0 },
        { "stability in hundredths", true, with([](auto& o) { o.onlineCoopOpponentStability = 45.4f; }), "0%", "45%",
            "0", 0 },
        { "a loss of a half rounds to the even 0", true, with([](auto& o) { o.coop_auth_loss_recieve = -0.5f; }), "0%",
            "0%", "0", 0 },
        { "a loss of one and a half rounds to -2", true, with([](auto& o) { o.coop_auth_loss_recieve = -1.5f; }), "0%",
            "0%", "-2", -1 },
        { "a gain shows the arrow upright", true, with([](auto& o) {
             o.coop_auth_gain_recieve = 3.0f;
             o.coop_auth_loss_recieve = -1.0f;
         }),
            "0%", "0%", "2", 1 },
        { "versus shows the other's own reputation without an arrow", false, with([](auto& o) {
             o.coopOpponentReputation = 61.5f;
             o.coop_auth_loss_recieve = -9.0f;
         }),
            "0%", "0%", "62", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const korvun::ui::MultiplayerSituationReportPanel::Figures shown
            = korvun::ui::MultiplayerSituationReportPanel::FiguresOf(c.other, c.coop);
        EXPECT_EQ(shown.inflation, c.inflation);
        EXPECT_EQ(shown.stability, c.stability);
        EXPECT_EQ(shown.authority, c.authority);
        EXPECT_EQ(shown.arrow, c.arrow);
    }
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

// The window is driven by the state of the match driver: it opens after the connection is reported
// lost and closes after the other game reports back. Nothing in the test opens or closes it by
// hand.
TEST(ConnectionLoss, TheWindowFollowsTheOtherGamesConnectionNamesThePlayerAndLeavesForTheMenus)
{
    FixtureWorld fixture(MatchOnFixtureMap(false));
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    OtherGameOverLoopback match(*fixture.world);
    eng::Entity& screen = eng::CreateEntity("Game screen");
    screen.Add<eng::Canvas>();
    screen.Add<eng::UiRect>();
    korvun::ui::ConnectionLossWindow& window
        = korvun::ui::ConnectionLossWindow::Build(screen.GetTransform(), *match.driver);
    int left = 0;
    // Leaving is replaced by a counter, so the test can see that it happens once without going to
    // the menus.
    window.leaveForMenus = [&left] { ++left; };
    fixture.harness.Step();
    EXPECT_FALSE(window.IsOpen());

    // The other game falls silent past the match's patience; then it is heard again.
    match.PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // The transport's time jumps 16 seconds with nothing heard in between, so the silence is
    // reached without a real wait. The short driver frame after it is what notices.
    match.transport.Update(16.0f);
    match.driver->Frame(0.01f);
    ASSERT_TRUE(match.driver->connectionWindowOpen());
    // The driver's flag is already set, but the window gets a run of frames before it is looked
    // at; the same is done for its closing.
    fixture.harness.Step(20);
    EXPECT_TRUE(window.IsOpen());
    // The other player may be unknown to the transport, in which case the window is expected to
    // name them with the plain word Player.
    const std::optional<SteamNetworkManager::Player> other = match.transport.GetOtherPlayer();
    const std::string name = other ? other->playerDisplayName : std::string("Player");
    EXPECT_EQ(window.playerDisconnectText->Text(), name + " out of sync");
    // The number is read from the start of the text, so a unit after it does not matter. The bound
    // is a minimum because the pumping before the jump may have added to the wait.
    EXPECT_GE(std::stoi(window.waitTime->Text()), 16) << "seconds since the other game was last heard";
    EXPECT_TRUE(GlobalState::IsMenuShown().Available()) << "the game runs on under the window";

    // The other game's end sends the message, and the driver takes it while both ends are pumped,
    // so the driver's flag is waited for before the window is checked.
    match.receiving.transport->SendImmediateMethod(KorvunPacket::Target::Player, "OpponentRegainedConnection", {});
    EXPECT_TRUE(match.PumpUntil([&] { return !match.driver->connectionWindowOpen(); }));
    fixture.harness.Step(20);
    EXPECT_FALSE(window.IsOpen());

    // Quitting works through the callback and does not need the window to be open, as it has just
    // closed.
    window.QuitGame();
    EXPECT_EQ(left, 1);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

/// The competitive bar of the uplink fed with the other region's reports as they arrive by name.
struct VersusBarRig {
    // The body runs after all members are made, so the region record and the other world's figures
    // already exist when the bar is given them.
    VersusBarRig()
    {
        eng::Entity& screen = eng::CreateEntity("Uplink");
        screen.Add<eng::Canvas>();
        screen.Add<eng::UiRect>();
        eng::UiRect& frame = eng::CreateEntity("BottomBarVersus", &screen.GetTransform()).Add<eng::UiRect>();
        frame.SetSizeDelta({ 515.0f, 112.0f });
        bar = &korvun::ui::MultiplayerOverviewBottomBarVersus::Build(frame, region, &other);
    }
    // Stands in for a message from the other game: the member is found by name, applied to the
    // region record, and the bar is then told to take what arrived. The function returns nothing
    // because a fatal assertion needs that, and a failing one leaves this helper, not the calling
    // test.
    void Receive(const std::string& name, const PacketValues& values)
    {
        const ReceiverMember* member = region.NetworkMembers().Find(name, ReceiverMember::Kind::Method);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_TRUE(member->apply(values)) << name;
        bar->Receive();
    }
    std::string Row(size_t i) const { return bar->authorityLossReasons[i]->Text(); }

    FixtureWorld fixture;
    // The record wants a function to call with its receipts. No sender waits for them here, so it
    // does nothing.
    OpponentRegionRecord region { [](ReceiptName) {} };
    OpponentWorldInfo other;
    korvun::ui::MultiplayerOverviewBottomBarVersus* bar = nullptr;
};

// One report feeds both the texts and the graph: 0.15 of the territory reads 15.0%, and 5 active
// with 3 more reads 5/8. A bad repeat would add a second point to the line.
TEST(VersusBottomBar, TheOtherRegionsInsurgencyIsDrawnAndItsFiguresRead)
{
    VersusBarRig rig;
    rig.Receive("AddRebelLinePoints", { 4, 12.0f, 0.15f, 5, 3 });
    EXPECT_EQ(rig.bar->opponentCapabilityText->Text(), "12");
    EXPECT_EQ(rig.bar->opponentTerritoryText->Text(), "15.0%");
    EXPECT_EQ(rig.bar->opponentActiveFightersText->Text(), "5/8");
    ASSERT_EQ(rig.bar->territoryLine->points.size(), 1u);
    // Points are stored as a share of the graph's height, so 15% on a scale that ends at 30 lies
    // half way up.
    EXPECT_FLOAT_EQ(rig.bar->territoryLine->points[0].y, 0.5f) << "15 on a scale of 30";
    rig.Receive("AddRebelLinePoints", { 4, 12.0f, 0.15f, 5, 3 });
    EXPECT_EQ(rig.bar->territoryLine->points.size(), 1u) << "a report is drawn once";

    AuthorityLossMetadata lost;
    lost.title = "Insurgent Takeovers";
    lost.recentLoss = 2.5f;
    lost.total = 10.0f;
    // The outer list holds the message's arguments and the inner one the losses, so a list of
    // losses travels as a single argument even when it has one entry.
    rig.Receive("ReceiveAuthorityLossReasons", PacketValues { PacketValue(PacketValues { PacketValue(lost) }) });
    // Losses are stored as positive numbers and shown with a minus, the recent one with two
    // decimals and the total with one.
    EXPECT_EQ(rig.Row(0), "Insurgent Takeovers -2.50 last month (-10.0 total)");
    EXPECT_EQ(rig.Row(1), "");
    // An empty list is a valid report, not a missing one: it clears the earlier row and the first
    // row says None.
    rig.Receive("ReceiveAuthorityLossReasons", PacketValues { PacketValue(PacketValues {}) });
    EXPECT_EQ(rig.Row(0), "None");

    // The graph runs from turn 0 to the other game's turn, not this game's, and the turns become
    // dates through the world's clock.
    rig.other.opponentGameTurn = 12;
    rig.bar->UpdateBar(*rig.fixture.world);
    EXPECT_EQ(rig.bar->graphStartDate->Text(), korvun::engine::Locale::Date(rig.fixture.Clock().GetDate(0)));
    EXPECT_EQ(rig.bar->graphCurrentDate->Text(), korvun::engine::Locale::Date(rig.fixture.Clock().GetDate(12)));
    EXPECT_FALSE(rig.bar->graphMidDate->Text().empty());
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

// The partner's bar is fed in two ways: reports applied to the region record by name, and
// supporter counts read from the other world's figures when the bar is updated.
TEST(CoopBottomBar, ThePartnersStabilityPopulationAndConcernsReadAsReported)
{
    FixtureWorld fixture;
    eng::Entity& screen = eng::CreateEntity("Uplink");
    screen.Add<eng::Canvas>();
    screen.Add<eng::UiRect>();
    eng::UiRect& frame = eng::CreateEntity("BottomBarCoop", &screen.GetTransform()).Add<eng::UiRect>();
    frame.SetSizeDelta({ 515.0f, 112.0f });
    OpponentRegionRecord region { [](ReceiptName) {} };
    OpponentWorldInfo other;
    korvun::ui::MultiplayerOverviewBottomBarCoop& bar
        = korvun::ui::MultiplayerOverviewBottomBarCoop::Build(frame, region, &other);
    // The bar reads the region record when Receive is called, so the call has to follow each
    // applied report.
    const auto receive = [&](const std::string& name, const PacketValues& values) {
        const ReceiverMember* member = region.NetworkMembers().Find(name, ReceiverMember::Kind::Method);
        ASSERT_NE(member, nullptr) << name;
        EXPECT_TRUE(member->apply(values)) << name;
        bar.Receive();
    };
    receive("AddStabilityLinePoints", { 3, 0.4f, 0.25f, 25.0f });
    ASSERT_EQ(bar.supportLevelLine->points.size(), 1u);
    EXPECT_FLOAT_EQ(bar.supportLevelLine->points[0].y, 0.5f) << "25 on a scale of 50";
    // Stability arrives as a share from 0 to 1 and is drawn as it is, while support is first
    // divided by its scale of 50.
    EXPECT_FLOAT_EQ(bar.stabilityProgressLine->points[0].y, 0.4f);

    // Makes one argument out of several texts, as a list value inside the message's own list.
    const auto strings = [](std::initializer_list<const char*> texts) {
        PacketValues made;
        for (const char* text : texts)
            made.emplace_back(std::string(text));
        return made;
    };
    // Three lists of equal length are read side by side: the concerns' identifiers, their names
    // and their zone counts. The second entry of each gives the second hexagon Education with 2
    // zones.
    receive("UpdateRegionConcerns",
        PacketValues { PacketValue(strings({ "health", "education" })), PacketValue(strings({ "Health", "Education" })),
            PacketValue(PacketValues { 1, 2 }) });
    EXPECT_TRUE(bar.priorityHexes[0].root->ActiveSelf());
    EXPECT_EQ(bar.priorityHexes[0].zoneCountText->Text(), "1 zone");
    EXPECT_EQ(bar.priorityHexes[1].zoneCountText->Text(), "2 zones");
    EXPECT_EQ(bar.priorityHexes[1].tooltip->Text(), "Concern over lack of Education");
    // Two concerns fill two hexagons, and the third must be hidden rather than left empty.
    EXPECT_FALSE(bar.priorityHexes[2].root->ActiveSelf());
    EXPECT_FALSE(bar.noPriority->ActiveSelf());
    // All three lists are sent empty, which must hide the hexagons of the report before and bring
    // up the sign for no concerns.
    receive("UpdateRegionConcerns",
        PacketValues { PacketValue(PacketValues {}), PacketValue(PacketValues {}), PacketValue(PacketValues {}) });
    EXPECT_FALSE(bar.priorityHexes[0].root->ActiveSelf());
    EXPECT_TRUE(bar.noPriority->ActiveSelf());

    // The population shown is the sum of the three groups, 120 + 30 + 50 = 200.
    other.coop_gov_supporter = 120;
    other.coop_hostile_supporter = 30;
    other.coop_neutral_supporter = 50;
    bar.UpdateBar(*fixture.world);
    EXPECT_EQ(bar.populationText->Text(), "Population: 200");
    EXPECT_EQ(bar.govText->Text(), "120");
    bar.UpdateMapDetails("Flood Plains", "A river runs through it.");
    EXPECT_EQ(bar.mapNameText->Text(), "Flood Plains");
}

TEST(CoopBottomBar, EveryConcernAZoneCanVoiceHasItsHexagonsPictureInThePackagedData)
{
    // The partner's report names each concern by its kind's name in lower case, and the hexagon shows the picture
    // of that name.
    const test_support::ScopedPackagedData packaged(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    using Kind = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;
    // The kinds come from the enum's own table of names, so a kind added there is checked without
    // a change here.
    for (const eng::EnumValueName& kind : EngEnumInfo(eng::EnumTag<Kind> {}).values) {
        // None stands for no concern, so no picture is asked of it.
        if (kind.value == static_cast<int64_t>(Kind::None)) continue;
        std::string ident(kind.name);
        // The character is taken as unsigned because tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(ident.begin(), ident.end(), ident.begin(), [](unsigned char c) { return std::tolower(c); });
        constexpr std::string_view kPicture[] = { ".png" };
        // The path is given without its extension, which the lookup takes from the list above. The
        // check goes on after a miss, so one run names all the missing pictures.
        EXPECT_TRUE(eng::Resources::FindFile("techicons/" + ident, kPicture).has_value()) << ident;
    }
}

} // namespace
} // namespace korvun::game::test
