// The hand of cards beside the uplink minimap, played with the mouse the way a player does: a competitive card
// dragged onto a zone of the other region, a co-operative gift dragged onto the receiver over the minimap, a card
// the other region gives back coming into the hand again.
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/world/WorldSimulation.h"

#include "foundation/view/StateSprite.h"

#include "tests/game/multiplayer/match/ui/MatchPictures.h"
#include "tests/game/multiplayer/match/ui/MinimapRig.h"
#include "tests/game/tokens/MapPointer.h"

#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::MinimapDeployable;
using korvun::ui::MinimapDeployment;
using Type = GiftCard::Type;

/// The minimap with its hand of cards under it and the two texts above the hand.
struct CardPanelRig : MinimapRig {
    explicit CardPanelRig(bool versus)
        : MinimapRig(versus)
        , pointer(fixture)
    {
        // The pointer's events need a screen to land on.
        fixture.harness.GetBackend().GetRender().SetScreenSize(1280, 720);
        eng::Transform& root = screen->GetTransform();
        eng::UiRect& hand = korvun::ui::AddMinimapRect(root, "Hand", { 0.5f, 0.0f }, { 0.5f, 0.0f }, { 515.0f, 52.0f });
        hand.SetPivot({ 0.5f, 0.0f });
        hand.SetAnchoredPosition({ 0.0f, 10.0f });
        title
            = &korvun::ui::AddMinimapRect(root, "Title", { 0, 1 }, { 0, 1 }, { 300, 30 }).GetEntity().Add<eng::Label>();
        description = &korvun::ui::AddMinimapRect(root, "Description", { 0, 1 }, { 0, 1 }, { 300, 60 })
                           .GetEntity()
                           .Add<eng::Label>();
        panel = &MinimapDeployment::Build(hand, root, *fixture.world, *map, title, description);
        fixture.harness.Step();
    }
    /// The hand as the next frame lays it out.
    void Refresh()
    {
        panel->Refresh();
        fixture.harness.Step();
    }
    /// The looks of the cards in hand, in their order.
    std::vector<std::string> Hand() const
    {
        std::vector<std::string> looks;
        for (const MinimapDeployable* card : panel->AllCards())
            looks.push_back(card->stateSprite->GetState());
        return looks;
    }
    MinimapDeployable& Card(Type type, size_t i = 0) const { return *panel->CardsOf(type).at(i).Get(); }
    static eng::Vector2 Middle(const eng::UiRect& rect)
    {
        eng::Vector2 sum {};
        for (const eng::Vector3& corner : rect.GetWorldCorners())
            sum = { sum.x + corner.x / 4, sum.y + corner.y / 4 };
        return sum;
    }
    eng::Vector2 At(const MinimapDeployable& card) const { return Middle(*card.GetEntity().Get<eng::UiRect>()); }
    /// The screen point over a zone of the minimap.
    eng::Vector2 At(const MultiplayerMinimapZone& zone) const
    {
        const eng::Vector2 c = zone.centre();
        const eng::Vector3 p = map->zonesParent->LocalToWorldMatrix().MultiplyPoint({ c.x, c.y, 0.0f });
        return { p.x, p.y };
    }
    void HoldInsurgents(MultiplayerMinimapZone& zone, bool held) const
    {
        MultiplayerZoneMetadata record = zone.metadata();
        record.zone_gov_control = false;
        record.zone_rebel_control = held;
        record.hasCamp = false;
        record.total_rebels_inc_hidden = held ? 4 : 0;
        record.hasCave = false;
        zone.SetMetadata(record);
    }

    MapPointer pointer;
    eng::Label* title = nullptr;
    eng::Label* description = nullptr;
    MinimapDeployment* panel = nullptr;
};

TEST(CardPanel, ACompetitiveCardGoesOnlyToAZoneThatTakesItAndComesBackWhenTheOtherRegionGivesItBack)
{
    CardPanelRig rig(true);
    WorldSimulation& region = rig.fixture.Region();
    region.versus_takeover_card_max = 0;
    region.versus_cave_card_max = 2;
    region.versus_ambush_card_max = -1; // below 0: no card
    region.versus_mine_card_max = 1;
    region.versus_tunnel_card_max = 0;
    rig.Refresh();
    EXPECT_EQ(rig.Hand(), (std::vector<std::string> { "BuildCave", "BuildCave", "Minefield" }));
    EXPECT_EQ(rig.title->Text(), "") << "the window's heading names the hand; the line names a card pointed at";
    EXPECT_EQ(rig.description->Text(), "Click and drag items onto the Region Map to use them.");

    MultiplayerMinimapZone& held = rig.Zone("Bravo");
    MultiplayerMinimapZone& quiet = rig.Zone("Alpha");
    rig.HoldInsurgents(held, true);
    rig.HoldInsurgents(quiet, false);
    MinimapDeployable& cave = rig.Card(Type::BuildCave);
    rig.pointer.Press(rig.At(cave));
    ASSERT_TRUE(cave.isDragging());
    EXPECT_EQ(rig.title->Text(), "Cave");
    EXPECT_TRUE(quiet.isShowingAsUndeployable()) << "no insurgents to occupy a cave";
    EXPECT_FALSE(held.isShowingAsUndeployable());
    // Let go over a zone that refuses it, the card stays up with the pointer; let go over one that takes it, it
    // is played there.
    rig.pointer.MoveTo(rig.At(quiet));
    rig.pointer.Release(rig.At(quiet));
    EXPECT_TRUE(cave.isDragging());
    EXPECT_EQ(region.versus_cave_card_max, 2);
    rig.pointer.MoveTo(rig.At(held));
    rig.pointer.Press(rig.At(held)); // the next release tries again
    rig.pointer.Release(rig.At(held));
    EXPECT_FALSE(cave.isDragging());
    EXPECT_EQ(region.versus_cave_card_max, 1);
    EXPECT_EQ(rig.Hand(), (std::vector<std::string> { "BuildCave", "Minefield" }));
    EXPECT_EQ(rig.title->Text(), "") << "no card pointed at once it is played";
    EXPECT_FALSE(quiet.isShowingAsUndeployable()) << "the marking ends with the drop";

    // The other region already had a cave there: the card comes back, and shows at the hand's next refresh.
    rig.other.receiving.transport->SendMethod(KorvunPacket::Target::Host, "ReceiveReturnedCave", {});
    ASSERT_TRUE(rig.other.PumpUntil([&] { return !rig.other.driver->interactor()->returnedCards.empty(); }));
    EXPECT_EQ(region.versus_cave_card_max, 2);
    rig.Refresh();
    EXPECT_EQ(rig.Hand(), (std::vector<std::string> { "BuildCave", "BuildCave", "Minefield" }));

    // Pressing a second card while one is up lets the first go where the pointer is, over no zone: nothing is
    // played, and the first card comes down at the next release.
    MinimapDeployable& first = rig.Card(Type::BuildCave);
    MinimapDeployable& mines = rig.Card(Type::Minefield);
    rig.pointer.Press(rig.At(first));
    rig.pointer.Release(rig.At(first));
    ASSERT_TRUE(first.isDragging()) << "let go over itself, the card stays up";
    rig.pointer.Press(rig.At(mines));
    EXPECT_EQ(rig.panel->activeCard(), nullptr);
    EXPECT_FALSE(mines.isDragging());
    rig.pointer.Release(rig.At(mines));
    EXPECT_FALSE(first.isDragging());
    EXPECT_EQ(region.versus_cave_card_max, 2);
    EXPECT_EQ(region.versus_mine_card_max, 1);

    // A card taken up and cancelled is back in the hand and the zones are unmarked.
    rig.pointer.Press(rig.At(first));
    EXPECT_TRUE(quiet.isShowingAsUndeployable());
    EXPECT_TRUE(rig.panel->CancelDeployments());
    EXPECT_FALSE(first.isDragging());
    EXPECT_FALSE(quiet.isShowingAsUndeployable());
    EXPECT_FALSE(rig.panel->CancelDeployments()) << "nothing left to cancel";
}

TEST(CardPanel, ACoOperativeGiftIsGivenOnlyWhenLetGoOverTheReceiverAndTheMoneyCardNeedsTen)
{
    CardPanelRig rig(false);
    WorldSimulation& region = rig.fixture.Region();
    const auto moneyCards = [&] { return rig.panel->CardsOf(Type::Money).size(); };
    for (const auto& [funds, cards] : { std::pair { 9.0f, 0u }, std::pair { 10.0f, 1u } }) {
        region.dollar_currency = funds;
        rig.Refresh();
        EXPECT_EQ(moneyCards(), cards) << funds;
    }
    EXPECT_EQ(rig.title->Text(), "") << "the window's heading names the hand; the line names a card pointed at";
    MinimapDeployable& money = rig.Card(Type::Money);
    rig.pointer.Press(rig.At(money));
    ASSERT_TRUE(money.isDragging());
    EXPECT_EQ(rig.title->Text(), "Economic Aid - $10");
    ASSERT_NE(rig.panel->receiver.Get(), nullptr);
    EXPECT_TRUE(rig.panel->receiver->shown());
    EXPECT_FALSE(rig.map->zoneRaycaster->allowZoneRaycasts) << "a gift is not aimed at a zone";
    // Let go away from the receiver: nothing is given.
    rig.pointer.MoveTo({ 2.0f, 2.0f });
    rig.pointer.Release({ 2.0f, 2.0f });
    EXPECT_FALSE(money.isDragging());
    EXPECT_FALSE(rig.panel->receiver->shown());
    EXPECT_TRUE(rig.map->zoneRaycaster->allowZoneRaycasts);
    EXPECT_FLOAT_EQ(region.dollar_currency, 10.0f);
    // Over the receiver, the ten go to the partner and the hand holds no money card.
    rig.pointer.Press(rig.At(money));
    const eng::Vector2 over = CardPanelRig::Middle(*rig.panel->receiver->GetEntity().Get<eng::UiRect>());
    rig.pointer.MoveTo(over);
    rig.pointer.Release(over);
    EXPECT_FLOAT_EQ(region.dollar_currency, 0.0f);
    EXPECT_EQ(moneyCards(), 0u);
    EXPECT_FALSE(rig.panel->receiver->shown());
}

/// Every card of a full hand, in both modes, shows a small square picture of its own kind that the data holds (not
/// a wide event picture squeezed into the tile); a competitive card shows the picture of the notice it raises.
TEST(CardPanel, EveryCardInAFullHandShowsASmallSquarePictureOfItsKind)
{
    for (const bool versus : { true, false }) {
        SCOPED_TRACE(versus ? "versus" : "co-op");
        CardPanelRig rig(versus);
        WorldSimulation& region = rig.fixture.Region();
        region.versus_takeover_card_max = 1;
        region.versus_cave_card_max = 1;
        region.versus_ambush_card_max = 1;
        region.versus_mine_card_max = 1;
        region.versus_tunnel_card_max = 1;
        region.dollar_currency = 10.0f;
        // One soldier of each attachment and one without, of both parties.
        region.total_int_soldiers = 5;
        region.total_int_soldier_rural = region.total_int_soldier_remote = region.total_int_soldier_urban
            = region.total_int_soldier_tank = 1;
        region.total_nat_soldiers = 5;
        region.total_nat_soldier_rural = region.total_nat_soldier_remote = region.total_nat_soldier_urban
            = region.total_nat_soldier_tank = 1;
        rig.Refresh();
        const GiftCard::Catalogue& catalogue = GiftCard::GetCardsForCurrentGameMode(*rig.fixture.world);
        const size_t expected = versus ? 5u : 11u; // every competitive card; co-op: ten soldiers and the money
        ASSERT_EQ(rig.panel->AllCards().size(), expected);
        std::map<std::string, std::string> pictureOfKind;
        for (const MinimapDeployable* card : rig.panel->AllCards()) {
            const std::string kind = GiftCard::TypeName(card->type());
            SCOPED_TRACE(kind);
            const std::string path = ExpectSmallSquarePicture(card->picture.Get());
            if (versus) {
                const GiftCard::Card* played = catalogue.Get(card->type());
                ASSERT_NE(played, nullptr);
                EXPECT_EQ(path, played->notificationIcon());
            }
            pictureOfKind[kind] = path;
        }
        std::set<std::string> pictures;
        for (const auto& [kind, path] : pictureOfKind)
            pictures.insert(path);
        EXPECT_EQ(pictures.size(), pictureOfKind.size()) << "two kinds of card look alike";
    }
}

} // namespace
} // namespace korvun::game::test
