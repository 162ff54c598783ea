/*
 * Runs the bubble chains that lead the player through choosing and funding an initiative and
 * leaving the card. Each chain is a numbered step function that builds one bubble; Present hangs
 * the next step on the bubble's hide event. Bubbles about an initiative advance when the card
 * reports it selected or funded, the closing ones when the window is closed. Each step looks up
 * the active tutorial and the window anew, so a chain stops once either is missing. The last steps
 * end their module, and the intel chain can go straight on into the inflation chain.
 */
#include "game/hud/TechCardTutorial.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/CommandWindowTutorial.h"
#include "game/hud/TechCardView.h"

#include "game/view/Cloak.h"
#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using Module = Tutorial::Module;
using Popup = Tutorial::IPopup;

namespace {

/// Inflation this high teaches the player why prices rose.
constexpr float kInflationLesson = 0.75f;

eng::Entity* EntityOf(const eng::Handle<eng::UiRect>& rect)
{
    return rect.Get() != nullptr ? &rect.Get()->GetEntity() : nullptr;
}

/// A bubble's condition on the card, false once the card is gone.
std::function<bool()> Holds(
    TechCardView& view, bool (TechCardView::*query)(std::string_view) const, std::string_view ident)
{
    // The handle turns null with the card, so the condition does not read a destroyed one. ident
    // is kept as a view, so its characters must outlive the bubble; the steps pass the Tutorial's
    // own constants.
    return [card = eng::Handle<TechCardView>(view), query, ident] {
        const TechCardView* shown = card.Get();
        return shown != nullptr && (shown->*query)(ident);
    };
}

} // namespace

// Runs while the view is itself being constructed, so it only stores the reference and calls
// nothing on it.
TechCardTutorial::TechCardTutorial(TechCardView& view)
    : m_view(view)
{
}

TechCardTutorial::~TechCardTutorial() = default;

CommandWindow* TechCardTutorial::window() const
{
    return m_view.parent();
}

Tutorial* TechCardTutorial::tutorial() const
{
    const CommandWindow* shown = window();
    const GameView* screen = shown != nullptr ? shown->gameView.Get() : nullptr;
    Tutorial* own = screen != nullptr ? screen->tutorial() : nullptr;
    // An inactive tutorial counts as none, so the null checks in the steps also stop a chain whose
    // tutorial has ended.
    return own != nullptr && own->Active() ? own : nullptr;
}

bool TechCardTutorial::WindowGone() const
{
    const CommandWindow* shown = window();
    // A missing window counts as gone, so bubbles that wait for the closing are not left waiting.
    // A window that is still fading does not.
    return shown == nullptr || (!shown->IsOpen() && !shown->IsFading());
}

void TechCardTutorial::Present(TutorialPopup* bubble, void (TechCardTutorial::*chain)(int32_t), int32_t next)
{
    // A bubble that could not be made ends the chain here, since nothing would hide and call the
    // next step.
    if (bubble == nullptr) return;
    if (chain != nullptr) {
        // The bubble lives under the tutorial and may outlast the card.
        eng::Handle<TechCardView> card(m_view);
        bubble->OnPopupHide = [card, chain, next] {
            if (TechCardView* view = card.Get()) (view->tutorialSteps().*chain)(next);
        };
    }
    // Shown only after the handler is set, so no hide can be missed.
    bubble->Show();
}

// ---- Military initiatives and training ----

void TechCardTutorial::MilitaryInitAndTrainingTutorial()
{
    const Tutorial* own = tutorial();
    if (own == nullptr || !own->IsModule(Module::MILITARY_INIT_AND_TRAINING_1)) return;
    // Laying the tab out again (a reload) while the chain runs starts nothing new.
    if (m_militaryRunning) return;
    // Set before the step runs, because step 1 clears it when the hex is missing so that a later
    // layout can try again. Set afterwards, it would undo that and block the retry.
    m_militaryRunning = true;
    MilitaryStep(1);
}

// Step 1 waits for the soldiers' initiative to be selected, step 2 for it to be funded, and step 3
// for the close button, whose click ends the module.
void TechCardTutorial::MilitaryStep(int32_t step)
{
    Tutorial* own = tutorial();
    CommandWindow* shown = window();
    if (own == nullptr || shown == nullptr) return;
    const std::string_view ident = Tutorial::MilitaryInitiativeStart;
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1: {
        ui::HexTile* hex = m_view.TutorialHex(ident);
        if (hex == nullptr) {
            m_militaryRunning = false;
            TechCardView::ReportMissingHex(ident, "{0} could not be found");
            return;
        }
        // The money is raised already at step 1, so the price is covered when step 2 points at the
        // fund button.
        if (ui::TechCard* card = m_view.techs()) card->RigMoney({ ident });
        eng::Entity* target = m_view.HexTarget(*hex);
        bubble = own->GetPopup(Popup(own->Say("You need more boots on the ground fast, so request deployment "
                                              "of a unit of {emph}{int_partner} Soldiers{/emph}. Tap here."),
            target, target, false, false, true, true));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_view, &TechCardView::IsSelected, ident));
        break;
    }
    case 2: {
        eng::Entity* buy = m_view.buyButton.Get() != nullptr ? &m_view.buyButton.Get()->GetEntity() : nullptr;
        bubble = own->GetPopup(Popup(own->Say("And now tap here to begin {emph}training{/emph} this unit."),
            EntityOf(m_view.descriptionArea), buy, false, false, true, true, 0.35f));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_view, &TechCardView::IsApplied, ident));
        break;
    }
    case 3: {
        eng::Entity* close = CommandWindowTutorial::CloseImage(*shown);
        bubble = own->GetPopup(Popup(own->Say("Tap the X button to close this screen and return to the main map."),
            close, close, false, false, true, true, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        eng::Button* button = shown->closeButton.Get();
        // Without a close button there is no click to wait for. The common call below still shows
        // the bubble, and the step 4 it leads to does nothing.
        if (bubble == nullptr || button == nullptr) break;
        eng::Handle<TutorialPopup> held(*bubble);
        m_close_click = button->onClick.Connect([this, held] {
            // The listener takes itself off first, so closing the window again later does not run
            // this a second time.
            m_close_click.Disconnect();
            m_militaryRunning = false;
            Tutorial* done = tutorial();
            if (TutorialPopup* last = held.Get()) {
                // The bubble's own listeners are cleared first, so that they do not react while it
                // is advanced from here.
                last->OnPopupUpdate.Clear();
                last->OnPopupClick.Clear();
                last->AdvancePopup();
            }
            if (done == nullptr) return;
            if (korvun::engine::Cloak* overlay = done->cloak.Get()) overlay->Hide();
            if (done->IsModule(Module::MILITARY_INIT_AND_TRAINING_1))
                done->EndModule(Module::MILITARY_INIT_AND_TRAINING_1);
        });
        // No next step is passed: the click handler above finishes the chain in place of the hide
        // event.
        Present(bubble, nullptr, 0);
        return;
    }
    default:
        return;
    }
    Present(bubble, &TechCardTutorial::MilitaryStep, step + 1);
}

bool TechCardTutorial::RefuseLockedInitiative(const std::string& ident, const std::string& name)
{
    // Only these two initiatives are held back; any other ident is let through at once.
    if (ident != "government_intergration" && ident != Tutorial::GovernmentInitiativeStart) return false;
    Tutorial* own = tutorial();
    // The hold lasts until the intel module runs or is completed, and applies only while a
    // tutorial is active. Answering true makes OnSelect return before it touches the selection.
    if (own == nullptr || own->HasCompleted(Module::INTEL_AND_GOV_INITIATIVES)
        || own->IsModule(Module::INTEL_AND_GOV_INITIATIVES))
        return false;
    TutorialPopup* bubble
        = own->GetPopup(Popup(Locale::Tutorial("{0} is locked at this stage in the tutorial", Locale::Text(name))));
    // The pick is refused even when no bubble could be made, so a missing message does not open
    // the initiative early.
    if (bubble == nullptr) return true;
    bubble->OnPopupHide = [held = eng::Handle<Tutorial>(*own)] {
        if (Tutorial* done = held.Get())
            if (korvun::engine::Cloak* overlay = done->cloak.Get()) overlay->Hide();
    };
    bubble->Show();
    return true;
}

// ---- The government introduction, intel and inflation ----

TutorialPopup* TechCardTutorial::GovernmentIntro()
{
    Tutorial* own = tutorial();
    // The caller has to check for null before it hangs a handler on the bubble.
    if (own == nullptr) return nullptr;
    return own->GetPopup(Popup(Locale::Tutorial("{emph}Government Initiatives{/emph} improve the effectiveness of "
                                                "your {emph}Operation{/emph}, provide {emph}Intel{/emph}, and slow "
                                                "the spread of {emph}Insurgent{/emph} control.")));
}

void TechCardTutorial::IntelAndGovTutorial()
{
    // The caller must have started INTEL_AND_GOV_INITIATIVES: nothing here checks it, and the end
    // of step 3 goes on to the inflation steps only while that module runs.
    IntelAndGovStep(1);
}

void TechCardTutorial::IntelAndGovStep(int32_t step)
{
    Tutorial* own = tutorial();
    CommandWindow* shown = window();
    if (own == nullptr || shown == nullptr) return;
    const std::string_view ident = Tutorial::GovernmentInitiativeStart;
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1: {
        ui::HexTile* hex = m_view.TutorialHex(ident);
        if (hex == nullptr) {
            // The government tab is laid out before this step; a sheet without the initiative ends it here.
            TechCardView::ReportMissingHex(ident, "{0} could not be found");
            return;
        }
        if (ui::TechCard* card = m_view.techs()) card->RigMoney({ ident });
        eng::Entity* target = m_view.HexTarget(*hex);
        bubble = own->GetPopup(Popup(Locale::Tutorial("The {emph}District Representatives Initiative{/emph} will "
                                                      "gather {emph}Intel{/emph} over time, painting a clearer "
                                                      "picture of the situation across the region."),
            target, target, false, false, true, true, 0.65f));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_view, &TechCardView::IsSelected, ident));
        break;
    }
    case 2: {
        const ui::TechCard* card = m_view.techs();
        // A plain lookup is enough, as step 1 has already unlocked the hex and redrawn the grid.
        // Without a hex the price in the text stays empty.
        const ui::HexTile* hex = card != nullptr ? card->GetHexTileByTech(ident) : nullptr;
        eng::Entity* buy = m_view.buyButton.Get() != nullptr ? &m_view.buyButton.Get()->GetEntity() : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("Fund it here (it will cost {emph}{0}{/emph}).",
                                         hex != nullptr ? m_view.TutorialCost(*hex) : std::string()),
            EntityOf(m_view.descriptionArea), buy, false, false, true, true, 0.35f));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_view, &TechCardView::IsApplied, ident));
        break;
    }
    case 3: {
        const std::string done = Locale::Tutorial("Great work. {emph}Intel{/emph} on zones will now be gathered "
                                                  "faster. There are other ways to gather {emph}Intel{/emph}, "
                                                  "including via military means.");
        // Read once and captured by the hide handler, so that text and follow-up agree. If
        // inflation has been taught, the bubble points at the X; if not, it leaves out the
        // closing, which the inflation steps explain next.
        const bool inflationTaught = own->HasCompleted(Module::INFLATION);
        if (inflationTaught) {
            eng::Entity* close = shown->closeButton.Get() != nullptr ? &shown->closeButton.Get()->GetEntity() : nullptr;
            bubble = own->GetPopup(
                Popup(done + " " + own->Say("Tap the X button in the corner when you're ready to continue."), close));
        } else {
            bubble = own->GetPopup(Popup(done));
        }
        if (bubble == nullptr) return;
        // Either way the player closes the window to go on; the bubble without a button goes with it.
        bubble->AdvanceWhen([card = eng::Handle<TechCardView>(m_view)] {
            TechCardView* view = card.Get();
            // A destroyed card also lets the bubble go, as there is no window left to wait for.
            return view == nullptr || view->tutorialSteps().WindowGone();
        });
        bubble->OnPopupHide = [card = eng::Handle<TechCardView>(m_view), inflationTaught] {
            TechCardView* view = card.Get();
            Tutorial* next = view != nullptr ? view->tutorialSteps().tutorial() : nullptr;
            if (next == nullptr || !next->IsModule(Module::INTEL_AND_GOV_INITIATIVES)) return;
            next->EndModule(Module::INTEL_AND_GOV_INITIATIVES);
            // When the bubble hid because the window closed, the inflation steps start with
            // WindowGone() true, so their bubbles point at nothing.
            if (!inflationTaught && next->TryStart(Module::INFLATION)) view->tutorialSteps().InflationTutorial();
        };
        bubble->Show();
        return;
    }
    default:
        return;
    }
    Present(bubble, &TechCardTutorial::IntelAndGovStep, step + 1);
}

void TechCardTutorial::OnReload()
{
    Tutorial* own = tutorial();
    const CommandWindow* shown = window();
    const WorldController* running = shown != nullptr ? shown->world() : nullptr;
    if (own == nullptr || running == nullptr || running->simulation == nullptr) return;
    // The order of the test matters: TryStart begins the module, so it is asked only once
    // inflation has reached the bound. At 0.75 the steps may start; at 0.74 the module is left
    // untouched.
    if (running->simulation->total_inflation() >= kInflationLesson && own->TryStart(Module::INFLATION))
        InflationTutorial();
}

void TechCardTutorial::InflationTutorial()
{
    InflationStep(1);
}

void TechCardTutorial::InflationStep(int32_t step)
{
    Tutorial* own = tutorial();
    CommandWindow* shown = window();
    if (own == nullptr || shown == nullptr) return;
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1: {
        // The steps may follow a window the player has just closed: then the bubble points at nothing.
        eng::Entity* box = WindowGone() ? nullptr : EntityOf(shown->inflationBox);
        // Both texts belong to one popup, so step 2 follows once, after that popup hides.
        bubble = own->GetPopup(Popup(
            std::vector<std::string> {
                Locale::Tutorial("Funding a lot of similar {emph}Initiatives{/emph} quickly can cause a lot of "
                                 "{emph}Inflation{/emph}. This makes everything cost more."),
                Locale::Tutorial("If {emph}Inflation{/emph} gets too high you can wait for it to subside, or fund "
                                 "{emph}Initiatives{/emph} in different areas.") },
            box, box, false, false, true, false, 0.5f, 0.5f, true, true));
        break;
    }
    case 2: {
        eng::Entity* close = WindowGone() ? nullptr : CommandWindowTutorial::CloseImage(*shown);
        bubble = own->GetPopup(Popup(own->Say("Tap the X button to go back to the main map."), close, nullptr, false,
            false, true, false, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        if (bubble == nullptr) return;
        // If the window had already closed when the chain began, this holds from the first check.
        // The bubble then goes by itself and its hide handler ends the module without the player
        // having to close anything.
        bubble->AdvanceWhen([card = eng::Handle<TechCardView>(m_view)] {
            TechCardView* view = card.Get();
            return view == nullptr || view->tutorialSteps().WindowGone();
        });
        bubble->OnPopupHide = [card = eng::Handle<TechCardView>(m_view)] {
            TechCardView* view = card.Get();
            Tutorial* done = view != nullptr ? view->tutorialSteps().tutorial() : nullptr;
            if (done != nullptr && done->IsModule(Module::INFLATION)) done->EndModule(Module::INFLATION);
        };
        bubble->Show();
        return;
    }
    default:
        return;
    }
    Present(bubble, &TechCardTutorial::InflationStep, step + 1);
}

} // namespace korvun::game
