/*
 * Checks the attachment bar, from granting stock to dropping a tank or specialist on a soldier,
 * and what the bar's saved record holds. A grant raises a button's stock and moves the bar to that
 * kind; a drag from the button asks the token under it whether it can use the attachment, and only
 * an accepted drop costs stock. The fixture records the triggers and sounds the world sends out,
 * so tests can count reactions as well as read state. Several effects need harness steps or the
 * bar's third-quarter step to show, so the order of calls matters.
 */
#include "game/tokens/Deployment.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"
#include "game/world/GlobalState.h"
#include "game/world/PendingSystem.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/geometry/TouchEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::LoadContext;
using korvun::engine::Phase;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;
using AttachmentType = TokenAttachments::AttachmentType;

/// The fixture world with every token system, the headquarters in Echo, and the sounds and triggers heard.
class AttachmentWorld : public testing::Test {
protected:
    AttachmentWorld()
    {
        // The bar is one of the systems added here, so Of can find it only afterwards.
        AddTokenSystems(*fixture.world);
        bar = TokenAttachments::Of(fixture.world);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // Listens from the start of the fixture, so counts are totals for the whole test. A test
        // that repeats an action has to compare with an earlier count.
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        m_sounds = fixture.world->events.sound.Connect(
            [this](const std::string& path, float, ZoneSimulate*) { sounds.push_back(path); });
    }
    // Starting a drag retains a pause in GlobalState, which outlives the fixture. The reset keeps
    // one test's leftover pause out of the next.
    ~AttachmentWorld() override { GlobalState::Reset(); }

    TokenAttachmentButton& Button(AttachmentType kind) const { return *bar->GetInstance(kind); }
    // Raising the stock does not by itself move the bar; the ReloadGUI call does that and makes
    // this kind the current one. Tests that want only the stock write to available directly.
    void Grant(AttachmentType kind, int32_t n)
    {
        Button(kind).IncreaseAvailable(n);
        bar->ReloadGUI(Button(kind));
    }
    int Heard(const std::vector<std::string>& list, const std::string& name) const
    {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    void ThirdQuarter() { bar->SimulateQ2(fixture.Region(), *fixture.world); }
    // Places the soldier at the zone's centre and lets two steps pass before handing it out. It
    // throws when nothing was spawned because gtest's ASSERT macros can only be used in functions
    // that return void.
    IntSoldier& Deploy(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* soldier
            = fixture.world->tokens->SpawnToken<IntSoldier>(into, into.position(), IntSoldier::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        fixture.harness.Step(2);
        return *soldier;
    }
    /// Drags the shown kind from the bar onto the point and lets go.
    bool DragOnto(AttachmentType kind, eng::Vector2 point)
    {
        // Success is judged by the stock going down, so a refused drop and a cancelled one both
        // come out as false.
        const int32_t before = Button(kind).Available();
        UITokenToken& drag = Button(kind).StartDrag(point);
        korvun::engine::TouchEvent touch;
        touch.world = point;
        drag.TouchBegin(touch);
        drag.TouchMove(touch);
        // The status text is copied before the touch ends, while the drag is still going on.
        // Without a status the string becomes empty, so no text from an earlier drag is left
        // behind.
        lastStatus = drag.shownStatus ? drag.shownStatus->second : std::string();
        drag.TouchEnd(touch);
        return Button(kind).Available() < before;
    }

    FixtureWorld fixture;
    TokenAttachments* bar = nullptr;
    std::vector<std::string> triggers;
    std::vector<std::string> sounds;
    std::string lastStatus;

private:
    // Members are destroyed in reverse order, so the connections go before the lists their
    // callbacks write to. Keep them declared last.
    eng::Connection m_triggers;
    eng::Connection m_sounds;
};

TEST_F(AttachmentWorld, TheBarMakesItsFourKindsHiddenAndTakesItsPlaceInTheThirdQuarter)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->all.size(), 4u);
    // The order counts: it is the order in which taps cycle through the kinds, and the first
    // button is the fallback for unknown kinds in a saved record.
    const std::vector<AttachmentType> kinds { AttachmentType::Tank, AttachmentType::RuralSpecialist,
        AttachmentType::RemoteSpecialist, AttachmentType::UrbanSpecialist };
    const std::vector<std::string> icons { "tank", "rural", "remote", "urban" };
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(bar->all[i]->type, kinds[i]);
        EXPECT_EQ(bar->all[i]->statusIcon, icons[i]);
        EXPECT_EQ(bar->all[i]->stateSprite, icons[i]);
        EXPECT_FALSE(bar->all[i]->shown);
        EXPECT_EQ(bar->all[i]->Available(), 0);
    }
    EXPECT_EQ(bar->all[0]->appliedSound, "audio/CAR_Start_Engine_By_Tailpipe_mono");
    EXPECT_EQ(bar->all[3]->appliedSound, "audio/Soldier_deploy_Drop-v5");
    EXPECT_FALSE(bar->shown);

    const auto& pending = fixture.world->PendingSystems();
    // The world keeps placeholders for systems by kind name; this finds the bar's one to check
    // that it now points to the real bar.
    const auto place = std::find_if(
        pending.begin(), pending.end(), [](const auto& stand_in) { return stand_in->kind == "TokenAttachments"; });
    ASSERT_NE(place, pending.end());
    EXPECT_EQ((*place)->takenOverBy, static_cast<ISimulate*>(bar));
    Grant(AttachmentType::Tank, 1);
    // Takes the stock away behind the bar's back. The grant had made the bar visible, so only the
    // third-quarter step can be what hides it.
    Button(AttachmentType::Tank).available = 0;
    // The stand-in's third-quarter step is now the bar's: it hides a bar left without stock.
    dynamic_cast<ISimulateQ2&>(**place).SimulateQ2(fixture.Region(), *fixture.world);
    EXPECT_FALSE(bar->shown);
}

TEST_F(AttachmentWorld, StockIsNeverNegativeAndEveryGrantTipsThePlayer)
{
    test_support::LogCapture log;
    // A negative amount is warned about and ignored: the stock stays at 0 and no tip is triggered.
    Button(AttachmentType::RuralSpecialist).IncreaseAvailable(-2);
    EXPECT_TRUE(log.Contains("Warning", "Cannot increase token attachments by a negative value!"));
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).Available(), 0);
    EXPECT_EQ(Heard(triggers, "attachment_tip"), 0);
    Button(AttachmentType::RuralSpecialist).IncreaseAvailable(2);
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).Available(), 2);
    // The tip comes once per grant, not once per piece: two pieces were added and one tip was
    // heard.
    EXPECT_EQ(Heard(triggers, "attachment_tip"), 1);
    Button(AttachmentType::RuralSpecialist).ReloadGui();
    EXPECT_TRUE(Button(AttachmentType::RuralSpecialist).shown);
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).number, "2");
}

TEST_F(AttachmentWorld, GrantsSwitchTheBarAndTwoKindsInStockAreStacked)
{
    Grant(AttachmentType::RemoteSpecialist, 1);
    EXPECT_EQ(bar->current()->type, AttachmentType::RemoteSpecialist) << "the shown kind had no stock";
    EXPECT_TRUE(bar->shown);
    // One kind in stock is not a stack. The trigger comes with the next grant, when the tank joins
    // the remote specialist.
    EXPECT_EQ(Heard(triggers, "stacked_attachment"), 0);

    Grant(AttachmentType::Tank, 2);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank) << "a grant shows its own kind";
    EXPECT_EQ(Heard(triggers, "stacked_attachment"), 1);
    EXPECT_TRUE(Button(AttachmentType::Tank).shown);
    EXPECT_FALSE(Button(AttachmentType::RemoteSpecialist).shown) << "one button shows at a time";

    // A tap shows the next kind in stock, wrapping around.
    korvun::engine::TouchEvent touch;
    // With the order tank, rural, remote, urban and stock in tank and remote only, the first tap
    // skips rural. The second skips urban and wraps around to the tank.
    EXPECT_EQ(Button(AttachmentType::Tank).TouchBegin(touch), TokenAttachmentButton::Outcome::Claim);
    Button(AttachmentType::Tank).TouchEnd(touch);
    EXPECT_EQ(bar->current()->type, AttachmentType::RemoteSpecialist);
    Button(AttachmentType::RemoteSpecialist).TouchBegin(touch);
    Button(AttachmentType::RemoteSpecialist).TouchEnd(touch);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank);

    // A tap on a kind that is not shown does not move the bar.
    bar->CycleAttachment(AttachmentType::UrbanSpecialist);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank);
    // Unlike CycleAttachment, this goes straight to the named kind even when it has no stock. That
    // leaves the bar on an empty button, which the third-quarter step below has to correct.
    bar->CycleToAttachment(AttachmentType::UrbanSpecialist);
    EXPECT_EQ(bar->current()->type, AttachmentType::UrbanSpecialist);
    ThirdQuarter();
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank) << "a shown kind without stock gives way";
    EXPECT_TRUE(bar->shown);
}

TEST_F(AttachmentWorld, PerkAttachmentsInARunningGameArriveAtOnce)
{
    fixture.world->AddPerkAttachment(AttachmentType::UrbanSpecialist, true);
    EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), 1);
    EXPECT_EQ(bar->current()->type, AttachmentType::UrbanSpecialist);
    // In a running game the perk goes straight into the stock, so nothing may be left in the
    // waiting list to be handed out a second time.
    EXPECT_TRUE(bar->perkAttachments.empty());
}

TEST_F(AttachmentWorld, ADropOnAPieceThatIsNoSoldierIsRefusedAndKeepsTheStock)
{
    Grant(AttachmentType::Tank, 1);
    // The lambda runs at once and returns the token by reference, which keeps the zone lookup out
    // of the test's scope.
    Token& marker = [this]() -> Token& {
        ZoneController& alpha = fixture.Zone("Alpha");
        return *fixture.world->tokens->SpawnToken(alpha, alpha.position(), "prefabs/tokens/Marker", true);
    }();
    EXPECT_EQ(marker.CanUseAttachment(AttachmentType::Tank), AttachmentFailReason::Unknown);
    TokenAttachmentButton& tank = Button(AttachmentType::Tank);
    // With a token under the finger its own answer decides the text. Without one the fail reason
    // does: over the UI or the hinterlands letting go reads as a cancel, elsewhere as a missing
    // soldier.
    EXPECT_EQ(tank.DragStatus(&marker, FailReason::CantHoverZone)->second, "No Soldier unit selected.");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::UI)->second, "Cancel attachment");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::Hinterlands)->second, "Cancel attachment");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::CantHoverZone)->second, "No Soldier unit selected.");

    UITokenToken& drag = tank.StartDrag(marker.position());
    // The game pauses under this name for as long as the drag lasts. The end of the touch must
    // release it even when the drop is refused, or the game would stay paused.
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained(TokenAttachmentButton::kPauseName));
    EXPECT_EQ(drag.sprite, "sprites/attachments/drag_tank");
    korvun::engine::TouchEvent touch;
    touch.world = marker.position();
    drag.TouchBegin(touch);
    drag.TouchMove(touch);
    EXPECT_EQ(drag.current, nullptr) << "nothing on the map accepts the tank";
    drag.TouchEnd(touch);
    EXPECT_FALSE(GlobalState::IsMenuShown().IsNamedRetainRetained(TokenAttachmentButton::kPauseName));
    EXPECT_EQ(tank.Available(), 1);
    EXPECT_EQ(marker.attachment, AttachmentType::None);
    EXPECT_EQ(Heard(sounds, "audio/Solder_cant_move-v2"), 1);
}

TEST_F(AttachmentWorld, TheBarsRecordReadsBackItsStockAtEachVersion)
{
    struct Case {
        SerializationVersion version;
        bool chapter;
        bool holdsStock;
    };
    // The cases sit on both sides of two format changes: the stock is in the record from version 3
    // on, and the chapter mark from version 22 on. Version 21 therefore has stock but no mark, and
    // version 2 has neither.
    const std::vector<Case> cases { { SerializationVersion::V47_SIMPLIFICATION, true, true },
        { SerializationVersion::V22, true, true }, { static_cast<SerializationVersion>(21), false, true },
        { SerializationVersion::V3, false, true }, { static_cast<SerializationVersion>(2), false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        // Clears what the previous version's round loaded, so each case starts from the same two
        // stocks of 1 and 3.
        for (TokenAttachmentButton* button : bar->all)
            button->available = 0;
        Button(AttachmentType::Tank).available = 1;
        Button(AttachmentType::UrbanSpecialist).available = 3;
        SaveContext save(c.version, false);
        bar->Serialize(save, Phase::Saving);
        // Cleared again between saving and loading, so any stock found afterwards can only have
        // come from the record. In version 2 it stays at 0.
        for (TokenAttachmentButton* button : bar->all)
            button->available = 0;
        LoadContext load(save);
        bar->Serialize(load, Phase::Loading);
        EXPECT_EQ(Button(AttachmentType::Tank).Available(), c.holdsStock ? 1 : 0);
        EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), c.holdsStock ? 3 : 0);
        const auto& chapters = load.chapters;
        // The chapter list is read from the load side, so it tells what the written record really
        // contains.
        const bool marked = std::any_of(
            chapters.begin(), chapters.end(), [](const auto& chapter) { return chapter.name == "TokenAttachments"; });
        EXPECT_EQ(marked, c.chapter);
    }
}

TEST_F(AttachmentWorld, AnUnknownKindInTheRecordGivesItsStockToTheFirstButton)
{
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    // Builds the record by hand in the order the bar reads it: the chapter mark, the number of
    // entries, then a kind and its stock for each entry.
    save.Chapter("TokenAttachments");
    int32_t count = 2;
    save.Serialize(count);
    // Kind 9 has no button and kind 4 is the urban specialist. With the unknown entry first, the
    // test also shows that its stock is still read and that the entry after it is not shifted.
    for (int32_t kind : { 9, 4 }) {
        save.Serialize(kind);
        int32_t stock = 2;
        save.Serialize(stock);
    }
    test_support::LogCapture log;
    LoadContext load(save);
    bar->Serialize(load, Phase::Loading);
    EXPECT_TRUE(log.Contains("Error", "Could not find TokenAttachmentButton for type '9'"));
    EXPECT_EQ(Button(AttachmentType::Tank).Available(), 2);
    EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), 2);
}

TEST_F(AttachmentWorld, ASpecialistDroppedOnASoldierWorksInItsZoneAndReplacesTheOldOne)
{
    ZoneSimulate& alpha = fixture.Zone("Alpha").local();
    WorldSimulation& region = fixture.Region();
    // The zone's value before any specialist arrives. The later checks compare with it, so they do
    // not depend on the zone's starting figures.
    const float perception = alpha.gov_perception_local_mod;
    std::vector<std::string> effects;
    const eng::Connection heardEffects
        = fixture.world->events.effect.Connect([&effects](const std::string& name, ZoneSimulate&) {
              // Only particle effects are recorded, which keeps others out of the exact list
              // compared below.
              if (name.starts_with("prefabs/Particles/")) effects.push_back(name);
          });
    IntSoldier& soldier = Deploy("Alpha");
    Grant(AttachmentType::RuralSpecialist, 1);
    Grant(AttachmentType::UrbanSpecialist, 1);

    ASSERT_TRUE(DragOnto(AttachmentType::RuralSpecialist, soldier.position()));
    EXPECT_EQ(lastStatus,
        "Add attachment to " + soldier.GetPrefix(Partisan::International, AttachmentType::None, fixture.world)
            + " in Alpha");
    EXPECT_EQ(soldier.attachment, AttachmentType::RuralSpecialist);
    EXPECT_EQ(soldier.GetName(), "Rural Specialist");
    EXPECT_EQ(region.total_int_soldier_rural, 1);
    EXPECT_TRUE(alpha.has_rural_specialist);
    // The bonus of 2 is tied to the match between specialist and zone, so it must come off again
    // when the specialist is replaced by one that does not suit the zone.
    EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, perception + 2.0f) << "a rural specialist in a rural zone";
    EXPECT_EQ(Heard(sounds, "audio/Soldier_deploy_Drop-v5"), 2) << "the unit's drop and the applied sound";
    EXPECT_EQ(Heard(sounds, "audio/Attachment_placed_2"), 1);
    EXPECT_EQ(effects, (std::vector<std::string> { "prefabs/Particles/SpecialistRuralRipple" }));
    EXPECT_EQ(soldier.attachmentEffect, "prefabs/Particles/SpecialistRuralRipple");
    EXPECT_EQ(bar->current()->type, AttachmentType::UrbanSpecialist) << "the used-up kind gives way";

    ASSERT_TRUE(DragOnto(AttachmentType::UrbanSpecialist, soldier.position()));
    EXPECT_EQ(lastStatus, "Replace current attachment on Rural Specialist in Alpha");
    EXPECT_EQ(soldier.attachment, AttachmentType::UrbanSpecialist);
    // A replacement has to undo the old specialist in full: its regional count goes from 1 to 0,
    // its zone flag is cleared and its bonus removed, while the new one is counted once.
    EXPECT_EQ(region.total_int_soldier_rural, 0);
    EXPECT_EQ(region.total_int_soldier_urban, 1);
    EXPECT_FALSE(alpha.has_rural_specialist);
    EXPECT_TRUE(alpha.has_urban_specialist);
    EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, perception) << "an urban specialist does nothing in a rural zone";
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).Available(), 0) << "the replaced one is lost";
    ThirdQuarter();
    EXPECT_FALSE(bar->shown) << "no stock left";

    // The soldier leaving the map takes its specialist with it.
    ASSERT_TRUE(soldier.Destroy());
    // Leaving the map has to undo the same three things as a replacement. They are read from the
    // region and the zone, not from the soldier, which has just been destroyed.
    EXPECT_EQ(region.total_int_soldier_urban, 0);
    EXPECT_FALSE(alpha.has_urban_specialist);
    EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, perception);
}

TEST_F(AttachmentWorld, TanksKeepOutOfRoughTerrainAndAreNeverReplaced)
{
    IntSoldier& onTheHeights = Deploy("Charlie");
    IntSoldier& inTheFields = Deploy("Alpha");
    struct Case {
        const char* name;
        IntSoldier* soldier;
        AttachmentType carried;
        AttachmentType candidate;
        bool ignoreTerrain;
        AttachmentFailReason answer;
        // Null for the answers None and NoneReplacement, which are no refusals. These cases check
        // the answer alone and skip the drag.
        const char* status;
    };
    // Replacement works in one direction only: a tank may take a specialist's place, but nothing
    // takes a tank's. The same kind again counts as a duplicate for both, so that no stock is
    // spent without a change.
    const std::vector<Case> cases {
        { "a tank in the mountains", &onTheHeights, AttachmentType::None, AttachmentType::Tank, false,
            AttachmentFailReason::TerrainNotSuitable, "Terrain not suitable in Charlie" },
        { "a tank in the mountains when tanks go anywhere", &onTheHeights, AttachmentType::None, AttachmentType::Tank,
            true, AttachmentFailReason::None, nullptr },
        { "a tank in the fields", &inTheFields, AttachmentType::None, AttachmentType::Tank, false,
            AttachmentFailReason::None, nullptr },
        { "a second tank", &inTheFields, AttachmentType::Tank, AttachmentType::Tank, false,
            AttachmentFailReason::Duplicate, "Target already has attachment" },
        { "a specialist onto a tank", &inTheFields, AttachmentType::Tank, AttachmentType::RemoteSpecialist, false,
            AttachmentFailReason::InvalidReplacement, "No Soldier unit selected." },
        { "a tank onto a specialist", &inTheFields, AttachmentType::UrbanSpecialist, AttachmentType::Tank, false,
            AttachmentFailReason::NoneReplacement, nullptr },
        { "the same specialist again", &inTheFields, AttachmentType::UrbanSpecialist, AttachmentType::UrbanSpecialist,
            false, AttachmentFailReason::Duplicate, "Target already has attachment" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the field, which skips the drop and leaves the region's counts
        // alone. Each case thus starts with just the attachment it names, whatever the one before
        // left.
        c.soldier->attachment = c.carried;
        fixture.Region().tanks_ignore_terrain = c.ignoreTerrain;
        EXPECT_EQ(c.soldier->CanUseAttachment(c.candidate), c.answer);
        if (c.status != nullptr) {
            TokenAttachmentButton& button = Button(c.candidate);
            EXPECT_EQ(button.DragStatus(c.soldier, FailReason::CantHoverZone)->second, c.status);
            // One piece in stock, so the refusal must come from the soldier and not from an empty
            // button.
            button.available = 1;
            // The sounds add up over all cases, so each refusal is checked as one more than
            // before.
            const int refusals = Heard(sounds, "audio/Solder_cant_move-v2");
            EXPECT_FALSE(DragOnto(c.candidate, c.soldier->position()));
            EXPECT_EQ(Heard(sounds, "audio/Solder_cant_move-v2"), refusals + 1);
            EXPECT_EQ(c.soldier->attachment, c.carried);
        }
    }
}

TEST_F(AttachmentWorld, AUnitMayMoveIntoRoadlessMountainsWithAnyAttachmentButATank)
{
    IntSoldier& soldier = Deploy("Alpha");
    ZoneController& charlie = fixture.Zone("Charlie");
    ASSERT_TRUE(charlie.HasTag("mountain"));
    // Lowers the road value, since the rule under test needs both: a mountain zone and next to no
    // road. The tag is asserted just above, so a change to the fixture's map cannot make the test
    // pass for nothing.
    charlie.local().road_assessment = 0.1f;
    struct Case {
        const char* name;
        AttachmentType carried;
        bool mayMove;
    };
    // Lists every kind and also a number outside the enum. Only the tank may block the move, so an
    // unknown value must count as movable and not fall in with the tank.
    const std::vector<Case> cases {
        { "no attachment", AttachmentType::None, true },
        { "a tank", AttachmentType::Tank, false },
        { "a rural specialist", AttachmentType::RuralSpecialist, true },
        { "a remote specialist", AttachmentType::RemoteSpecialist, true },
        { "an urban specialist", AttachmentType::UrbanSpecialist, true },
        { "an archaeologist", AttachmentType::Archaeologist, true },
        { "a field operative", AttachmentType::FieldOperative, true },
        { "a value no kind has", static_cast<AttachmentType>(99), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soldier.attachment = c.carried;
        EXPECT_EQ(soldier.CanMove(fixture.Region(), *fixture.world, charlie), c.mayMove);
        // Its own zone must stay open to the soldier even while it carries a tank.
        EXPECT_TRUE(soldier.CanMove(fixture.Region(), *fixture.world, *soldier.zone())) << "its own zone";
    }
}

TEST_F(AttachmentWorld, AUnitTrainedWithAnAttachmentIsPlacedCarryingIt)
{
    Deployment* queue = Deployment::Of(fixture.world);
    Deployment::Trainee& trainee
        = queue->BeginTraining(Partisan::International, 0, 0.0f, { AttachmentType::Tank }, -1.0f, 0.0f);
    ZoneController& alpha = fixture.Zone("Alpha");
    Token* unit = queue->SpawnSoldier(trainee, alpha, alpha.position());
    ASSERT_NE(unit, nullptr);
    // The attachment and its count are read only after two steps, when the new unit has had time
    // to settle into the world.
    fixture.harness.Step(2);
    EXPECT_EQ(unit->attachment, AttachmentType::Tank);
    // The unit must be counted like one that got its tank by a drop: one more in the region's
    // total, and the name changed to match.
    EXPECT_EQ(fixture.Region().total_int_soldier_tank, 1);
    EXPECT_EQ(unit->GetName(), "Tank Unit");
}

TEST_F(AttachmentWorld, ABarRecordWithANegativeCountOrStockIsRefusedWithItsReasonAndChangesNothing)
{
    struct Case {
        const char* name;
        int32_t count;
        std::vector<std::pair<int32_t, int32_t>> entries; ///< (kind, stock)
        const char* reason;
    };
    const std::vector<Case> cases {
        { "negative count", -3, {}, "negative number of kinds" },
        { "a good entry, then a negative stock", 2, { { 1, 5 }, { 4, -4 } }, "negative stock of kind 4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        save.Chapter("TokenAttachments");
        int32_t count = c.count;
        save.Serialize(count);
        for (auto [kind, stock] : c.entries) {
            save.Serialize(kind);
            save.Serialize(stock);
        }
        // A stock of 2 tells an untouched bar from one that was reset to 0 before the record was
        // refused.
        Button(AttachmentType::Tank).available = 2;
        LoadContext load(save);
        // RunPass hands the refusal back as a result with its text, so the test can look for the
        // reason and then go on to check the bar.
        const auto refused = korvun::engine::Context::RunPass([&] { bar->Serialize(load, Phase::Loading); });
        ASSERT_TRUE(refused.HasError());
        EXPECT_NE(refused.ErrorText().find(c.reason), std::string::npos) << refused.ErrorText();
        EXPECT_EQ(Button(AttachmentType::Tank).Available(), 2) << "the bar keeps its stock";
        EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), 0);
    }
}

} // namespace
} // namespace korvun::game::test
