// The other player's region as the multiplayer map draws it: a zone's colours, requests, flashes and the tests of
// what may be dragged onto it, and the zone's token icons, each checked on what the player would see.
#include "game/map/multiplayer/MinimapToken.h"
#include "game/map/multiplayer/MultiplayerMinimapZone.h"
#include "game/matchrecords/lobby/PacketRecords.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvun::ui {
namespace {

using korvun::game::MultiplayerTokenMetadata;
using korvun::game::MultiplayerZoneMetadata;
using ::test_support::LogCapture;
using AbilityType = MultiplayerMinimapZone::AbilityType;
using Fill = MultiplayerMinimapZone::Fill;
using TokenType = MinimapToken::TokenType;

/// A few zones of the other region side by side, one unit square apart, with a clock the test sets.
struct MapRig {
    // The harness is a member, so it already exists when this body starts creating entities, and
    // it is destroyed after the zone map, since members go in reverse order.
    explicit MapRig(bool coop = true, int count = 3)
    {
        eng::Entity& root = eng::CreateEntity("Multiplayer map");
        root.Add<eng::Canvas>();
        root.Add<eng::UiRect>();
        for (int i = 0; i < count; ++i) {
            MultiplayerMinimapZone& zone = MultiplayerMinimapZone::Build(root.GetTransform());
            // Zone i covers x from 10i to 10i + 10 with its centre at 10i + 5, so zone 2 spans 20
            // to 30 around (25, 5) and shares its left edge with zone 1. The pointer test further
            // down depends on these numbers.
            const float x = static_cast<float>(i) * 10.0f;
            zone.isCoop = coop;
            // The three callbacks capture the rig itself, so a later change to `now` or `source`
            // reaches the zones at once. The rig must therefore stay where it was built and
            // outlive any call the zones make.
            zone.realTime = [this] { return now; };
            zone.zoneByIndex = [this](int32_t index) { return Zone(index); };
            zone.rebelMoveSource = [this] { return source; };
            zone.Init({ x + 5.0f, 5.0f }, { { x, 0 }, { x + 10, 0 }, { x + 10, 10 }, { x, 10 } }, i, "Zone");
            // The identity scale keeps drawn coordinates equal to the ones given to Init, so tests
            // can name points in the same units.
            zone.Rescale([](eng::Vector2 p) { return p; });
            zones[i] = &zone;
        }
        harness.Step();
    }
    // An index the map doesn't have gives null instead of throwing, because the zones look up
    // their neighbours through this and a neighbour list may name an index that isn't there.
    MultiplayerMinimapZone* Zone(int32_t index) const
    {
        const auto found = zones.find(index);
        return found != zones.end() ? found->second : nullptr;
    }
    // Unlike Zone, this throws std::out_of_range for an unknown index, so a mistyped index in a
    // test stops that test instead of dereferencing null.
    MultiplayerMinimapZone& operator[](int32_t index) const { return *zones.at(index); }

    eng::test::Harness harness;
    std::map<int32_t, MultiplayerMinimapZone*> zones;
    // While this is null no origin has been chosen, and CanPerformForRebelMove answers whether
    // insurgents may leave a zone. Once it is set, the same call answers whether they may arrive
    // there.
    const MultiplayerMinimapZone* source = nullptr;
    // Stepping the harness does not move this clock. A test that wants a request to age must raise
    // `now` and then step a frame.
    float now = 100.0f;
};

// Full intel is switched on before the edit runs, so an edit can still switch it off, as the
// unseen cases do. Each record starts from defaults, so nothing set in an earlier record carries
// over into a later one.
MultiplayerZoneMetadata Record(std::function<void(MultiplayerZoneMetadata&)> edit)
{
    MultiplayerZoneMetadata made;
    made.full_intel = true;
    edit(made);
    return made;
}

// The type and the corner mark are stored as plain integers, as a message would carry them, which
// lets a test pass a mark that no Status value names.
MultiplayerTokenMetadata Token(TokenType type, float health, int32_t corner = 0)
{
    MultiplayerTokenMetadata made;
    made.type = static_cast<int32_t>(type);
    made.health = health;
    made.cornerStatus = corner;
    return made;
}

TEST(MultiplayerMapZone, TheFillAndOutlineFollowWhoHoldsTheZoneAndWhatIsBeingDragged)
{
    const korvun::game::GiftCard::Card* card = reinterpret_cast<const korvun::game::GiftCard::Card*>(&card);
    struct Case {
        const char* what;
        bool coop;
        MultiplayerZoneMetadata record;
        AbilityType dragged;
        bool cardDragged;
        bool cardBlocked;
        Fill fill;
        Fill outline;
    };
    // Each row gives the zone's record, what is dragged over it, and the expected fill and
    // outline. The two can differ: a drag changes the fill, while the outline goes on showing the
    // holder, or the missing intel.
    const Case cases[] = {
        { "held by the government", true, Record([](auto& m) { m.zone_gov_control = true; }), AbilityType::None, false,
            false, Fill::Gov, Fill::Gov },
        { "held by the insurgents", true, Record([](auto& m) { m.zone_rebel_control = true; }), AbilityType::None,
            false, false, Fill::Rebel, Fill::Rebel },
        { "held by neither", true, Record([](auto&) {}), AbilityType::None, false, false, Fill::Neutral,
            Fill::Neutral },
        { "unseen in co-op, held by the government", true, Record([](auto& m) {
             // In co-op, missing intel hides the holder in the fill but not in the outline, so
             // this row expects NoIntel inside a Gov border.
             m.full_intel = false;
             m.zone_gov_control = true;
         }),
            AbilityType::None, false, false, Fill::NoIntel, Fill::Gov },
        { "unseen in versus shows what is held", false, Record([](auto& m) {
             // The same missing intel has no effect in versus, where both fill and outline show
             // the insurgents.
             m.full_intel = false;
             m.zone_rebel_control = true;
         }),
            AbilityType::None, false, false, Fill::Rebel, Fill::Rebel },
        { "unseen under a card it takes", true, Record([](auto& m) { m.full_intel = false; }), AbilityType::None, true,
            false, Fill::Neutral, Fill::NoIntel },
        { "under a card it refuses", true, Record([](auto& m) { m.zone_gov_control = true; }), AbilityType::None, true,
            true, Fill::CannotDeploy, Fill::Gov },
        { "versus, an ability it takes", false, Record([](auto& m) {
             // The permission flag has to match the dragged ability: canRebelBase is what lets
             // RebelCamp through. The fill then turns Neutral to mark a valid target, and the next
             // row, without the flag, gets CannotDeploy.
             m.zone_rebel_control = true;
             m.canRebelBase = true;
         }),
            AbilityType::RebelCamp, false, false, Fill::Neutral, Fill::Rebel },
        { "versus, an ability it refuses", false, Record([](auto& m) { m.zone_rebel_control = true; }),
            AbilityType::RebelCamp, false, false, Fill::CannotDeploy, Fill::Rebel },
        { "co-op, an airstrike it takes keeps its colour", true, Record([](auto& m) {
             // An accepted ability does not turn the fill Neutral here, unlike the accepted camp
             // in versus, so the expected fill is still the holder's.
             m.zone_gov_control = true;
             m.canAirstrike = true;
         }),
            AbilityType::Airstrike, false, false, Fill::Gov, Fill::Gov },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new map, so no drag or record left by one row can colour the next.
        MapRig map(c.coop, 1);
        map[0].SetMetadata(c.record);
        // The card is toggled first and the ability second. Rows with a card pass
        // AbilityType::None to the second call, which also checks that clearing the ability does
        // not wipe the card's effect on the fill.
        map[0].ToggleDeployingCard(c.cardDragged ? card : nullptr, c.cardBlocked);
        map[0].ToggleDeployingAA(c.dragged);
        EXPECT_EQ(map[0].fill(), c.fill);
        // The outline is compared through LookOf, so changing a colour in the look table does not
        // break this test, but picking the wrong look does.
        EXPECT_EQ(map[0].outlineColor(), MultiplayerMinimapZone::LookOf(c.outline).outline);
        EXPECT_EQ(map[0].isShowingAsUndeployable(), c.fill == Fill::CannotDeploy);
        EXPECT_EQ(map[0].ShouldShowHoverOutline(), c.fill != Fill::CannotDeploy);
    }
}

TEST(MultiplayerMapZone, InsurgentsMaySpawnNextToACampUnlessAFortOrTheHeadquartersStands)
{
    MapRig map(false, 3);
    // Looking up index 7 through zoneByIndex gives null, and canSpawnRebels has to step over it
    // when it walks the neighbours of zone 0.
    map[0].AddNeighbours({ 1, 7 }); // 7 names no zone of the map
    map[1].AddNeighbours({ 0, 2 });
    map[2].AddNeighbours({ 1 });
    // The zones form a chain 0 - 1 - 2 with the camp at the far end. Zone 2 qualifies by its own
    // camp, zone 1 by its neighbour's, and zone 0 is one step too far.
    map[2].SetMetadata(Record([](auto& m) { m.hasCamp = true; }));
    EXPECT_TRUE(map[2].canSpawnRebels());
    EXPECT_TRUE(map[1].canSpawnRebels());
    EXPECT_FALSE(map[0].canSpawnRebels()) << "two zones away without the reach";
    // The longer reach is a flag on the zone being asked about, not on the one with the camp. With
    // it, zone 0 finds the camp through zone 1.
    map[0].SetMetadata(Record([](auto& m) { m.range_spawn = true; }));
    EXPECT_TRUE(map[0].canSpawnRebels());
    map[1].SetMetadata(Record([](auto& m) { m.hasFort = true; }));
    EXPECT_FALSE(map[1].canSpawnRebels());
    // This record has no fort, so the refusal below comes from the headquarters alone. Zone 1
    // still borders the camp, which would otherwise allow the spawn.
    map[1].SetMetadata(Record([](auto& m) { m.hasHQ = true; }));
    EXPECT_FALSE(map[1].canSpawnRebels());
}

TEST(MultiplayerMapZone, AnInsurgentMoveLeavesAHeldZoneOutOfAHeavyFightAndGoesToNeighboursOrThroughTunnels)
{
    MapRig map(false, 3);
    map[0].AddNeighbours({ 1 });
    // The drag begins before any record arrives, so the zones choose their fill while no zone
    // holds insurgents. The fill check on zone 2 further down relies on this.
    for (int i = 0; i < 3; ++i)
        map[i].ToggleDeployingAA(AbilityType::RebelMove);
    // A progress of zero also turns the fight off, so the two fight fields cannot contradict each
    // other. The four insurgents and the rebel control are what make the zone a possible origin.
    const auto held = [](float progress) {
        return Record([progress](auto& m) {
            m.zone_rebel_control = true;
            m.rebel_rebel = 4;
            m.fight_active = progress > 0.0f;
            m.fight_progress = progress;
        });
    };
    map[0].SetMetadata(held(0.25f));
    EXPECT_FALSE(map[0].CanPerformForRebelMove()) << "a fight at a quarter holds them";
    // Together with the step above this brackets the limit: 0.25 refuses the move and 0.2 itself
    // still allows it.
    map[0].SetMetadata(held(0.2f));
    EXPECT_TRUE(map[0].CanPerformForRebelMove()) << "at a fifth they still hold out";
    map[0].allowRebelMove = false;
    EXPECT_FALSE(map[0].CanPerformForRebelMove()) << "a blocked origin";
    map[0].allowRebelMove = true;

    // From here on the question is about destinations. Zone 1 has no record and no insurgents, yet
    // it is accepted because it borders the origin.
    map.source = &map[0];
    EXPECT_TRUE(map[0].CanPerformForRebelMove()) << "the origin again";
    EXPECT_TRUE(map[1].CanPerformForRebelMove()) << "a neighbour";
    EXPECT_FALSE(map[2].CanPerformForRebelMove()) << "neither neighbour nor tunnel";
    EXPECT_EQ(map[2].fill(), Fill::CannotDeploy) << "marked when the drag began, as no origin";
    // This record drops the insurgents and the rebel control, raises the fight to 0.5 and adds a
    // tunnel. The neighbour is then refused, while the tunnel at the same origin still works once
    // zone 2 has one too.
    map[0].SetMetadata(Record([](auto& m) {
        m.fight_active = true;
        m.fight_progress = 0.5f;
        m.hasTunnel = true;
    }));
    EXPECT_FALSE(map[1].CanPerformForRebelMove()) << "the origin lost its insurgents in a heavy fight";
    map[2].SetMetadata(Record([](auto& m) { m.hasTunnel = true; }));
    EXPECT_TRUE(map[2].CanPerformForRebelMove()) << "tunnel to tunnel";
}

TEST(MultiplayerMapZone, ARequestShowsFlashesAndLeavesItsIconAfterThirtySeconds)
{
    MapRig map(true, 1);
    MultiplayerMinimapZone& zone = map[0];
    zone.ToggleRequest(AbilityType::Drone, true);
    EXPECT_TRUE(zone.requestShown(AbilityType::Drone));
    EXPECT_TRUE(zone.isFlashing());
    ASSERT_NE(zone.tokenCluster.Get(), nullptr);
    EXPECT_EQ(zone.tokenCluster->aaToken->type(), TokenType::Drone);
    // The request was made at 100, so this is 129, one second short of the limit. The frame has to
    // run after the clock moves, because the icon is taken down during an update.
    map.now += 29.0f;
    map.harness.Step();
    EXPECT_TRUE(zone.hasPendingRequest());
    EXPECT_TRUE(zone.requestShown(AbilityType::Drone));
    // At 130 exactly thirty seconds have passed and the icon is already gone, so the limit itself
    // counts as expired.
    map.now += 1.0f;
    map.harness.Step();
    EXPECT_FALSE(zone.requestShown(AbilityType::Drone));
    EXPECT_EQ(zone.tokenCluster->aaToken->type(), TokenType::None);
    // No frame is stepped before this check at 130.5, so the answer must not depend on a further
    // update.
    map.now += 0.5f;
    EXPECT_FALSE(zone.hasPendingRequest());

    // The capture starts after the drone request, so the error it finds belongs to the Ping. The
    // message carries the numeric value of the ability, so reordering that enum would change the
    // expected text.
    LogCapture log;
    zone.ToggleRequest(AbilityType::Ping, true);
    EXPECT_TRUE(log.Contains("Error", "Received unsupported request type 9"));
}

TEST(MultiplayerMapZone, AFlashEndsOnItsOwnAndThePartnersSelectionShowsOnlyInCoop)
{
    for (const bool coop : { true, false }) {
        MapRig map(coop, 1);
        map[0].SetMetadata(Record([](auto& m) { m.isSelectedByOpponent = true; }));
        EXPECT_EQ(map[0].selectOutlineShown(), coop);
        map[0].Flash();
        EXPECT_TRUE(map[0].isFlashing());
        // The flash runs on frame time and not on the rig's clock, which stays at 100 here. The
        // cast drops any fraction of a frame and the two extra frames cover it: half a second, for
        // instance, would give 30 + 2 = 32 frames.
        map.harness.Step(static_cast<int>(MultiplayerMinimapZone::kFlashSeconds * 60) + 2); // sixty frames a second
        EXPECT_FALSE(map[0].isFlashing());
        EXPECT_EQ(map[0].flashAlpha, 0.0f);
    }
}

TEST(MultiplayerMapZone, TheZoneUnderThePointerIsReportedOnceEachTimeItChanges)
{
    MapRig map(true, 3);
    MultiplayerMinimapZoneRaycaster& caster = map[0].GetEntity().Add<MultiplayerMinimapZoneRaycaster>();
    std::vector<int32_t> reported;
    eng::Connection listening = caster.onZoneHighlightChanged.Connect(
        [&reported](MultiplayerMinimapZone* zone) { reported.push_back(zone != nullptr ? zone->zoneIndex : -1); });
    const std::vector<MultiplayerMinimapZone*> all { &map[0], &map[1], &map[2] };
    // The points fall in zone 0, zone 0 again, zone 1, beyond the last zone's edge at 30, and zone
    // 2. The second point reports nothing because the zone is unchanged.
    for (const eng::Vector2 at : { eng::Vector2 { 5, 5 }, eng::Vector2 { 6, 4 }, eng::Vector2 { 15, 5 },
             eng::Vector2 { 50, 5 }, eng::Vector2 { 25, 5 } })
        caster.Update(at, all);
    // Switching raycasts off while a zone is highlighted has to release it, so the next update
    // reports null although the pointer has not moved.
    caster.allowZoneRaycasts = false;
    caster.Update({ 25, 5 }, all);
    // Going straight from zone 0 to zone 1 reports null in between, hence 0, -1, 1. Leaving the
    // map gives one -1, and entering zone 2 from empty ground gives 2 with no further -1 before
    // it.
    EXPECT_EQ(reported, (std::vector<int32_t> { 0, -1, 1, -1, 2, -1 }));
}

TEST(MultiplayerMapZone, SupportArrowsRunToZonesShowingSoldiersAndStaleOnesGo)
{
    MapRig map(true, 2);
    // Arrows are drawn only towards a zone that shows soldiers, so the target gets its token
    // before the arrows are asked for.
    map[1].tokenCluster->UpdateToken(Token(TokenType::NatSoldier, 1.0f));
    map[0].SetMetadata(Record([](auto& m) { m.hasFort = true; }));
    map[0].DrawCombatSupportArrows(map[1]);
    // Clearing works as a mark and sweep: an arrow drawn since the last clearing survives this one
    // and loses its mark. The second clearing below, with no drawing in between, removes it.
    for (int i = 0; i < 2; ++i)
        map[i].ClearStaleSupportArrows();
    MultiplayerMinimapCombatToken& fort = *map[0].tokenCluster->fortSupportArrow.Get();
    MultiplayerMinimapCombatToken& soldier = *map[0].tokenCluster->supportArrow.Get();
    ASSERT_NE(fort.ArrowTo(*map[1].tokenCluster->supportArrow.Get()), nullptr) << "a fort without soldiers";
    // Zone 0 has a fort but shows no soldiers, so the arrow must start at the fort's token and the
    // soldiers' token must have none.
    EXPECT_EQ(soldier.arrowCount(), 0u);
    for (int i = 0; i < 2; ++i)
        map[i].ClearStaleSupportArrows();
    EXPECT_EQ(fort.arrowCount(), 0u) << "not drawn in the last message";
}

TEST(MultiplayerMapTokens, EachKindGoesToItsSlotAndWhatABatchLeavesOutDisappears)
{
    MapRig map(true, 1);
    MinimapTokenCluster& cluster = *map[0].tokenCluster.Get();
    // HQ and Garrison share bottom slot 0, so the second call replaces the first. The camp goes to
    // slot 1 and is untouched by either.
    cluster.UpdateToken(Token(TokenType::HQ, 1.0f));
    cluster.UpdateToken(Token(TokenType::Garrison, 1.0f));
    cluster.UpdateToken(Token(TokenType::InsurgentCamp, 1.0f));
    // A tank counts as a soldier of its side for IsShowingIntSoldier. Its health of 0.5 is below
    // full, so the bar shows, and corner mark 3 reads as Fighting.
    cluster.UpdateToken(Token(TokenType::IntTank, 0.5f, 3));
    EXPECT_EQ(cluster.bottomTokens[0]->type(), TokenType::Garrison) << "the later of two in one slot";
    EXPECT_EQ(cluster.bottomTokens[1]->type(), TokenType::InsurgentCamp);
    EXPECT_TRUE(cluster.IsShowingIntSoldier());
    EXPECT_FALSE(cluster.IsShowingNatSoldier());
    EXPECT_EQ(cluster.topTokens[0]->healthShown(), 0.5f);
    EXPECT_EQ(cluster.topTokens[0]->healthFrom(), MinimapToken::healthbarBlue);
    EXPECT_EQ(cluster.topTokens[0]->cornerStatus(), MinimapToken::Status::Fighting);
    // ClearAlpha closes a batch: tokens updated since the previous call stay, the others are
    // hidden. It therefore has to come after a batch's updates, and this call ends the first
    // batch, with nothing left out yet.
    cluster.ClearAlpha();
    cluster.UpdateToken(Token(TokenType::Garrison, 1.0f));
    // The national soldier takes over the tank's slot with full health, so the bar is hidden
    // although its colour still changes to green. Mark 42 is unknown, so the tank's Fighting mark
    // remains.
    cluster.UpdateToken(Token(TokenType::NatSoldier, 1.0f, 42));
    cluster.ClearAlpha();
    EXPECT_EQ(cluster.bottomTokens[1]->Alpha(), 0.0f) << "the camp was not in the batch";
    EXPECT_EQ(cluster.bottomTokens[0]->Alpha(), 1.0f);
    EXPECT_EQ(cluster.topTokens[0]->healthShown(), std::nullopt) << "full health hides the bar";
    EXPECT_EQ(cluster.topTokens[0]->healthFrom(), MinimapToken::healthbarGreen);
    EXPECT_EQ(cluster.topTokens[0]->cornerStatus(), MinimapToken::Status::Fighting) << "an unknown mark keeps it";
    cluster.ClearAlpha();
    EXPECT_EQ(cluster.bottomTokens[0]->Alpha(), 0.0f) << "an empty batch hides everything";
    // Hiding a token switches its icon off but leaves its type in place, so code asking what is
    // visible cannot go by the type alone.
    EXPECT_EQ(cluster.topTokens[0]->type(), TokenType::NatSoldier);
    EXPECT_FALSE(cluster.topTokens[0]->icon->GetEntity().ActiveSelf());
}

/// The picture's pixels, row by row, as the window would draw them.
std::vector<eng::Color> PixelsOf(const eng::Sprite& sprite)
{
    std::vector<eng::Color> pixels;
    // The sprite's rect may be one part of a larger texture, so its x and y are added to each
    // position and pixels outside it are not read.
    for (int y = 0; y < static_cast<int>(sprite.rect.height); ++y)
        for (int x = 0; x < static_cast<int>(sprite.rect.width); ++x)
            pixels.push_back(
                sprite.texture->GetPixel(static_cast<int>(sprite.rect.x) + x, static_cast<int>(sprite.rect.y) + y));
    return pixels;
}

TEST(MultiplayerMapTokens, TheOtherPlayersBasesAndSitesShowAsTheMapsMarkersOfTheirKind)
{
    const test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    struct Site {
        TokenType type;
        const char* piece; ///< The map's own picture of the kind; none where no piece of the map shows it.
    };
    constexpr Site kSites[] = { { TokenType::HQ, "sprites/tokens/Headquarter" },
        { TokenType::VIP, "sprites/tokens/VIP" }, { TokenType::Garrison, "sprites/tokens/Fort" },
        { TokenType::ExpertFort, nullptr }, { TokenType::InsurgentCamp, "sprites/tokens/RebelBase" },
        { TokenType::Stronghold, nullptr }, { TokenType::Mines, nullptr },
        { TokenType::OpiumFarm, "sprites/tokens/OpiumField" }, { TokenType::Cave, "sprites/tokens/CaveToken" },
        { TokenType::CaveOccupied, nullptr }, { TokenType::Tunnel, nullptr } };
    // This set lives outside the loop, so each picture is compared with those of all earlier
    // kinds, even though the map is rebuilt for each one.
    std::set<std::vector<float>> seen;
    for (const Site& site : kSites) {
        SCOPED_TRACE(std::string(MinimapToken::NameOf(site.type)));
        MapRig map(false, 1);
        MinimapTokenCluster& cluster = *map[0].tokenCluster.Get();
        cluster.UpdateToken(Token(site.type, 1.0f));
        // A kind without a bottom slot gives an empty optional. The assertion stops the test
        // there, before the value is used as an index.
        const std::optional<int> slot = MinimapTokenCluster::BottomPosition(site.type);
        ASSERT_TRUE(slot);
        const eng::Image& icon = *cluster.bottomTokens[static_cast<size_t>(*slot)]->icon.Get();
        ASSERT_TRUE(icon.GetEntity().ActiveSelf());
        ASSERT_NE(icon.sprite, nullptr) << "a picture the data holds";
        const eng::Sprite& shown = *icon.sprite;
        // A marker: a square plate on a clear ground, with its dark outline and its shadow.
        EXPECT_EQ(shown.rect.width, shown.rect.height) << "fills its square slot";
        const std::vector<eng::Color> pixels = PixelsOf(shown);
        // The first pixel is a corner of the picture, where a plate filling the whole square would
        // not be clear.
        EXPECT_EQ(pixels.front().a, 0.0f) << "the plate stands on a clear ground";
        const auto dark = std::count_if(pixels.begin(), pixels.end(),
            [](eng::Color c) { return c.a > 0.99f && c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; });
        // More than a twentieth of the picture must be nearly opaque and nearly black. A 64 by 64
        // picture has 4096 pixels, and 4096 / 20 is 204, so it would need at least 205.
        EXPECT_GT(dark, static_cast<long>(pixels.size() / 20)) << "the marker's dark outline";
        if (site.piece != nullptr) {
            const std::shared_ptr<eng::Sprite> piece = eng::Resources::Load<eng::Sprite>(site.piece);
            ASSERT_NE(piece, nullptr);
            EXPECT_TRUE(PixelsOf(*piece) == pixels) << "the map's own marker of the kind";
        }
        // Colours are flattened into floats because a set needs an ordering, which a vector of
        // floats has. Insertion returns false when another kind already had exactly the same
        // pixels.
        std::vector<float> key;
        for (const eng::Color c : pixels)
            key.insert(key.end(), { c.r, c.g, c.b, c.a });
        EXPECT_TRUE(seen.insert(key).second) << "a picture of its own";
    }
}

TEST(MultiplayerMapTokens, TheAbilitySlotShowsTheLatestAbilityStillActingAndPulses)
{
    MapRig map(true, 1);
    MinimapTokenCluster& cluster = *map[0].tokenCluster.Get();
    cluster.UpdateToken(Token(TokenType::Airstrike, 1.0f));
    cluster.UpdateToken(Token(TokenType::Airstrike, 1.0f));
    cluster.UpdateToken(Token(TokenType::Drone, 1.0f));
    EXPECT_EQ(cluster.aaToken->type(), TokenType::Drone);
    // A health of zero means the ability has ended. The drone leaves the queue and the slot falls
    // back to the airstrike still waiting there.
    cluster.UpdateToken(Token(TokenType::Drone, 0.0f));
    EXPECT_EQ(cluster.aaToken->type(), TokenType::Airstrike);
    EXPECT_EQ(cluster.aaToken->healthShown(), std::nullopt);
    cluster.Pulse(0.25f);
    EXPECT_FLOAT_EQ(cluster.aaToken->Alpha(), 0.25f);
    // Pulse adds up the time it is given and runs the alpha up to 1 and back: 0.25 + 1.0 = 1.25,
    // which on the way down is 2 - 1.25 = 0.75.
    cluster.Pulse(1.0f);
    EXPECT_FLOAT_EQ(cluster.aaToken->Alpha(), 0.75f) << "on its way back";
    // The airstrike was queued twice, so its end is sent twice before the slot is expected to be
    // empty.
    cluster.UpdateToken(Token(TokenType::Airstrike, 0.0f));
    cluster.UpdateToken(Token(TokenType::Airstrike, 0.0f));
    EXPECT_EQ(cluster.aaToken->type(), TokenType::None);
    EXPECT_TRUE(cluster.aaQueue.empty());
}

TEST(MultiplayerMapTokens, ADotTakesTheLookOfItsKindAndKeepsItForAnUnknownOne)
{
    eng::test::Harness harness;
    eng::Entity& root = eng::CreateEntity("Dots");
    root.Add<eng::UiRect>();
    MultiplayerMinimapDot& dot = MultiplayerMinimapDot::Build(root.GetTransform());
    dot.Init(MultiplayerMinimapDot::Type::NatSoldier, { 3, 4 });
    EXPECT_EQ(dot.look(), "nat");
    // The value 3 is cast in as a kind without a look of its own. The dot has to keep its previous
    // look rather than end up with none.
    dot.ChangeType(static_cast<MultiplayerMinimapDot::Type>(3));
    EXPECT_EQ(dot.look(), "nat");
    dot.ChangeType(MultiplayerMinimapDot::Type::Rebel);
    EXPECT_EQ(dot.look(), "rebel");
}

} // namespace
} // namespace korvun::ui
