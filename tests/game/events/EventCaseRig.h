#pragma once

#include "tests/game/events/ScriptedEventsRig.h"

#include "game/initiatives/TechCard.h"
#include "game/world/EventDialog.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/CSVContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::test {

/// One scripted event driven on the fixture world: the state that should (or should not) make it fire, and
/// what its firing shows and changes.
struct EventCase {
    const char* name; ///< What the case shows.
    const char* ident; ///< The event driven; every other event of the game is set aside.
    std::function<void(ScriptedEventsRig&)> arrange; ///< Fields set and triggers fired before the passes.
    bool fires = true;
    const char* titleFragment = nullptr; ///< A part of the dialog's title; none when it fires without a dialog.
    const char* image = nullptr;
    const char* zone = nullptr; ///< The dialog's zone; none for a dialog of the whole region.
    std::function<void(ScriptedEventsRig&)> check = {}; ///< What the outcome changed.
    int32_t turn = 30; ///< The game turn of the passes.
    int32_t passes = 1; ///< Passes at most; an event drawn by chance is given many, until it fires.
};

/// Leaves only that event registered, so no other event fires first and resets the recent-event counter.
inline void KeepOnly(GameEvents& events, const std::string& ident)
{
    std::erase_if(events.events, [&](const BaseGameEvents::Bundle* bundle) { return bundle->ident != ident; });
    events.eventsPendingTrigger.remove_if([&](const BaseGameEvents::Bundle* bundle) { return bundle->ident != ident; });
}

/// The dialog whose title holds the fragment, the newest first; none when there is none.
inline const game::EventDialog* DialogWith(const ScriptedEventsRig& rig, const std::string& fragment)
{
    const auto& dialogs = rig.fixture.world->dialogs;
    const auto found = std::find_if(dialogs.rbegin(), dialogs.rend(),
        [&](const game::EventDialog& dialog) { return dialog.title.find(fragment) != std::string::npos; });
    return found == dialogs.rend() ? nullptr : &*found;
}

/// Drives the case on a fresh rig and checks it.
inline void RunEventCase(const EventCase& c, std::shared_ptr<game::LaunchData> launch = game::test::FixtureLaunch(),
    const std::function<void(ScriptedEventsRig&)>& prepare = {})
{
    SCOPED_TRACE(std::string(c.ident) + ": " + c.name);
    ScriptedEventsRig rig(std::move(launch));
    if (prepare) prepare(rig);
    ASSERT_NE(rig.events.lookup.count(c.ident), 0u) << "not registered in this game";
    KeepOnly(rig.events, c.ident);
    if (c.arrange) c.arrange(rig);
    const size_t dialogsBefore = rig.fixture.world->dialogs.size();
    const int32_t firedBefore = rig.events.numEventsFired;
    for (int32_t pass = 0; pass < c.passes && rig.events.numEventsFired == firedBefore; ++pass)
        rig.Pass(c.turn);
    EXPECT_EQ(rig.events.numEventsFired - firedBefore, c.fires ? 1 : 0);
    // An event that re-arms itself is back among the waiting ones with its firing given back.
    const bool waiting = std::any_of(rig.events.eventsPendingTrigger.begin(), rig.events.eventsPendingTrigger.end(),
        [&](const BaseGameEvents::Bundle* bundle) { return bundle->ident == c.ident; });
    EXPECT_EQ(rig.events.EventCount(c.ident), c.fires && !waiting ? 1 : 0);
    const size_t shown = rig.fixture.world->dialogs.size() - dialogsBefore;
    if (!c.fires || c.titleFragment == nullptr) {
        EXPECT_EQ(shown, 0u) << "no dialog";
    } else {
        ASSERT_EQ(shown, 1u);
        const game::EventDialog* dialog = DialogWith(rig, c.titleFragment);
        ASSERT_NE(dialog, nullptr) << "no dialog titled with \"" << c.titleFragment << "\"";
        EXPECT_EQ(dialog->image, c.image);
        EXPECT_EQ(dialog->zone, c.zone == nullptr ? nullptr : &rig.Zone(c.zone));
        EXPECT_TRUE(dialog->allowInteraction);
        EXPECT_FALSE(dialog->text.empty());
        EXPECT_EQ(dialog->title.find('{'), std::string::npos) << "a placeholder is left: " << dialog->title;
        EXPECT_EQ(dialog->text.find('{'), std::string::npos) << "a placeholder is left: " << dialog->text;
    }
    if (c.check) c.check(rig);
}

/// An initiatives card of a few sheet rows of the test's own, in the world's place for it.
inline ui::TechCard& JoinCard(ScriptedEventsRig& rig, const std::string& sheet)
{
    auto card = std::make_unique<ui::TechCard>(*rig.fixture.world);
    korvun::engine::CSVContainer csv(sheet, "test initiatives", true, 0);
    card->InitFromSheet(csv, *rig.fixture.world->launchdata);
    ui::TechCard* joined = card.get();
    if (!rig.fixture.world->AdoptPending("TechCard", std::move(card)))
        throw std::runtime_error("the fixture world has no place for the initiatives card");
    return *joined;
}

} // namespace korvun::test
