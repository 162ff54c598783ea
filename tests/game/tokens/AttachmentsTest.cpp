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
        AddTokenSystems(*fixture.world);
        bar = TokenAttachments::Of(fixture.world);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        m_triggers = fixture.world->events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        m_sounds = fixture.world->events.sound.Connect(
            [this](const std::string& path, float, ZoneSimulate*) { sounds.push_back(path); });
    }
    ~AttachmentWorld() override { GlobalState::ResetForNewGame(); }

    TokenAttachmentButton& Button(AttachmentType kind) const { return *bar->GetInstance(kind); }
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

    FixtureWorld fixture;
    TokenAttachments* bar = nullptr;
    std::vector<std::string> triggers;
    std::vector<std::string> sounds;

private:
    eng::Connection m_triggers;
    eng::Connection m_sounds;
};

TEST_F(AttachmentWorld, TheBarMakesItsFourKindsHiddenAndTakesItsPlaceInTheThirdQuarter)
{
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->all.size(), 4u);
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
    const auto place = std::find_if(
        pending.begin(), pending.end(), [](const auto& stand_in) { return stand_in->kind == "TokenAttachments"; });
    ASSERT_NE(place, pending.end());
    EXPECT_EQ((*place)->takenOverBy, static_cast<ISimulate*>(bar));
    Grant(AttachmentType::Tank, 1);
    Button(AttachmentType::Tank).available = 0;
    // The stand-in's third-quarter step is now the bar's: it hides a bar left without stock.
    dynamic_cast<ISimulateQ2&>(**place).SimulateQ2(fixture.Region(), *fixture.world);
    EXPECT_FALSE(bar->shown);
}

TEST_F(AttachmentWorld, StockIsNeverNegativeAndEveryGrantTipsThePlayer)
{
    test_support::LogCapture log;
    Button(AttachmentType::RuralSpecialist).IncreaseAvailable(-2);
    EXPECT_TRUE(log.Contains("Warning", "Cannot increase token attachments by a negative value!"));
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).Available(), 0);
    EXPECT_EQ(Heard(triggers, "attachment_tip"), 0);
    Button(AttachmentType::RuralSpecialist).IncreaseAvailable(2);
    EXPECT_EQ(Button(AttachmentType::RuralSpecialist).Available(), 2);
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
    EXPECT_EQ(Heard(triggers, "stacked_attachment"), 0);

    Grant(AttachmentType::Tank, 2);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank) << "a grant shows its own kind";
    EXPECT_EQ(Heard(triggers, "stacked_attachment"), 1);
    EXPECT_TRUE(Button(AttachmentType::Tank).shown);
    EXPECT_FALSE(Button(AttachmentType::RemoteSpecialist).shown) << "one button shows at a time";

    // A tap shows the next kind in stock, wrapping around.
    korvun::engine::TouchEvent touch;
    EXPECT_EQ(Button(AttachmentType::Tank).TouchBegin(touch), TokenAttachmentButton::Outcome::Claim);
    Button(AttachmentType::Tank).TouchEnd(touch);
    EXPECT_EQ(bar->current()->type, AttachmentType::RemoteSpecialist);
    Button(AttachmentType::RemoteSpecialist).TouchBegin(touch);
    Button(AttachmentType::RemoteSpecialist).TouchEnd(touch);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank);

    // A tap on a kind that is not shown does not move the bar.
    bar->CycleAttachment(AttachmentType::UrbanSpecialist);
    EXPECT_EQ(bar->current()->type, AttachmentType::Tank);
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
    EXPECT_TRUE(bar->perkAttachments.empty());
}

TEST_F(AttachmentWorld, ADropOnAPieceThatIsNoSoldierIsRefusedAndKeepsTheStock)
{
    Grant(AttachmentType::Tank, 1);
    Token& marker = [this]() -> Token& {
        ZoneController& alpha = fixture.Zone("Alpha");
        return *fixture.world->tokens->SpawnToken(alpha, alpha.position(), "prefabs/tokens/Marker", true);
    }();
    EXPECT_EQ(marker.CanUseAttachment(AttachmentType::Tank), AttachmentFailReason::Unknown);
    TokenAttachmentButton& tank = Button(AttachmentType::Tank);
    EXPECT_EQ(tank.DragStatus(&marker, FailReason::CantHoverZone)->second, "No Soldier unit selected.");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::UI)->second, "Cancel attachment");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::Hinterlands)->second, "Cancel attachment");
    EXPECT_EQ(tank.DragStatus(nullptr, FailReason::CantHoverZone)->second, "No Soldier unit selected.");

    UITokenToken& drag = tank.StartDrag(marker.position());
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
    const std::vector<Case> cases { { SerializationVersion::V47_SIMPLIFICATION, true, true },
        { SerializationVersion::V22, true, true }, { static_cast<SerializationVersion>(21), false, true },
        { SerializationVersion::V3, false, true }, { static_cast<SerializationVersion>(2), false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        for (TokenAttachmentButton* button : bar->all)
            button->available = 0;
        Button(AttachmentType::Tank).available = 1;
        Button(AttachmentType::UrbanSpecialist).available = 3;
        SaveContext save(c.version, false);
        bar->Serialize(save, c.version, Phase::Saving);
        for (TokenAttachmentButton* button : bar->all)
            button->available = 0;
        LoadContext load(save);
        bar->Serialize(load, c.version, Phase::Loading);
        EXPECT_EQ(Button(AttachmentType::Tank).Available(), c.holdsStock ? 1 : 0);
        EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), c.holdsStock ? 3 : 0);
        const auto& chapters = load.chapters;
        const bool marked = std::any_of(
            chapters.begin(), chapters.end(), [](const auto& chapter) { return chapter.name == "TokenAttachments"; });
        EXPECT_EQ(marked, c.chapter);
    }
}

TEST_F(AttachmentWorld, AnUnknownKindInTheRecordGivesItsStockToTheFirstButton)
{
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    save.Chapter("TokenAttachments");
    int32_t count = 2;
    save.Serialize(count);
    for (int32_t kind : { 9, 4 }) {
        save.Serialize(kind);
        int32_t stock = 2;
        save.Serialize(stock);
    }
    test_support::LogCapture log;
    LoadContext load(save);
    bar->Serialize(load, load.version, Phase::Loading);
    EXPECT_TRUE(log.Contains("Error", "Could not find TokenAttachmentButton for type '9'"));
    EXPECT_EQ(Button(AttachmentType::Tank).Available(), 2);
    EXPECT_EQ(Button(AttachmentType::UrbanSpecialist).Available(), 2);
}

} // namespace
} // namespace korvun::game::test
