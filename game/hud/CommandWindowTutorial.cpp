/*
 * Leads the player through the command window one bubble at a time. The window's show hooks and
 * the government tab's hook choose a starting step by the module that is running. A step builds a
 * bubble, may give it a condition to advance on, and may set a hide callback that runs the next
 * step or ends the module, so the hiding of bubbles drives a chain and no step counter is stored.
 * Steps look the active tutorial up afresh and do nothing without one. Callbacks reach the window
 * through a handle, because a bubble can outlast it.
 */
#include "game/hud/CommandWindowTutorial.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/TechCardTutorial.h"
#include "game/hud/TechCardView.h"

#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/TabGroup.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace korvun::game {

using korvun::engine::Locale;
using Module = Tutorial::Module;
using Popup = Tutorial::IPopup;
using Shown = CommandWindow::Shown;

namespace {

constexpr std::array<float, 4> kMoneyMargin { 10.0f, 10.0f, 10.0f, 10.0f };
// Handed to ReportMissingHex together with the ident; a step that has to point at a hex reports
// with this text and stops.
constexpr const char* kMissingHex = "Unable to Get HexTile: {0}";

// An empty handle gives null, so a step can pass the result on as a bubble's target without
// checking the control first.
template <class T> eng::Entity* EntityOf(const eng::Handle<T>& held)
{
    return held.Get() != nullptr ? &held.Get()->GetEntity() : nullptr;
}

/// A bubble's condition on the window, false once the window is gone.
std::function<bool()> Holds(CommandWindow& window, std::function<bool(CommandWindow&)> query)
{
    // The handle is resolved on each call, so the query never runs on a window that is gone. The
    // query is moved in because the returned function outlives this call.
    return [held = eng::Handle<CommandWindow>(window), query = std::move(query)] {
        CommandWindow* shown = held.Get();
        return shown != nullptr && query(*shown);
    };
}

// Accepts every card except the overview, not one given tab, so bubbles using it advance whichever
// of the other cards the player opens.
bool ShowsTechs(CommandWindow& window)
{
    return window.CurrentCard() != Shown::Overview;
}

// Stays false while a fade is running, even if the window no longer counts as open. The last
// corruption bubble uses it to hold on until the window has faded out.
bool Gone(CommandWindow& window)
{
    return !window.IsOpen() && !window.IsFading();
}

} // namespace

// Keeps a plain reference, so this object must not outlive the window. Hide callbacks therefore go
// through a window handle and tutorialSteps() instead of capturing this.
CommandWindowTutorial::CommandWindowTutorial(CommandWindow& window)
    : m_window(window)
{
}

// Null covers three cases: no screen, no tutorial on it, or a tutorial that is not active. The
// result is looked up on each call because a callback can run long after the step that set it.
Tutorial* CommandWindowTutorial::tutorial() const
{
    const GameView* screen = m_window.gameView.Get();
    Tutorial* own = screen != nullptr ? screen->tutorial() : nullptr;
    return own != nullptr && own->Active() ? own : nullptr;
}

// The first image of the child search wins, so the order of that search decides which one bubbles
// point at. Null when there is no button or it has no image.
eng::Entity* CommandWindowTutorial::CloseImage(const CommandWindow& window)
{
    const eng::Button* button = window.closeButton.Get();
    if (button == nullptr) return nullptr;
    const std::vector<eng::Image*> images = button->GetEntity().GetAllInChildren<eng::Image>();
    return images.empty() ? nullptr : &images.front()->GetEntity();
}

// The step to follow is passed as a pointer to member, which lets the welcome and corruption
// chains share this code. A null bubble stops the chain: the next step is not run and no module is
// ended here.
void CommandWindowTutorial::Present(TutorialPopup* bubble, void (CommandWindowTutorial::*chain)(int32_t), int32_t next)
{
    if (bubble == nullptr) return;
    // The bubble lives under the tutorial and may outlast the window.
    bubble->OnPopupHide = [held = eng::Handle<CommandWindow>(m_window), chain, next] {
        if (CommandWindow* window = held.Get()) (window->tutorialSteps().*chain)(next);
    };
    // Shown only after the callback is in place, so even a bubble that hides at once still starts
    // the next step.
    bubble->Show();
}

void CommandWindowTutorial::OnWillShow()
{
    const Tutorial* own = tutorial();
    if (own == nullptr) return;
    const bool welcome = own->IsModule(Module::INTRODUCTION);
    const bool military = own->IsModule(Module::MILITARY_INIT_AND_TRAINING_1);
    // Leaves before the layout is forced, so a showing that belongs to neither module does not pay
    // for it.
    if (!welcome && !military) return;
    // The bubbles are measured on the window's final layout.
    if (eng::UiRect* area = m_window.GetEntity().Get<eng::UiRect>()) area->ForceUpdate();
    if (welcome)
        WelcomeStep(1);
    else
        MilitaryInitiativesStep();
}

void CommandWindowTutorial::OnDidShow()
{
    // These two modules wait for the window to have shown, and no layout is forced for them. The
    // intel module is asked first, so the corruption chain starts only when that one is not
    // running.
    const Tutorial* own = tutorial();
    if (own == nullptr) return;
    if (own->IsModule(Module::INTEL_AND_GOV_INITIATIVES))
        IntelAndGovStep();
    else if (own->IsModule(Module::CORRUPTION))
        CorruptionStep(1);
}

// ---- The welcome chain ----

void CommandWindowTutorial::WelcomeStep(int32_t step)
{
    // Steps 1 to 9 run in order: 1 leads to the initiatives, 2 explains them, 3 and 4 pick and
    // fund the services initiative, 5 and 6 do the same for water, 7 shows the support level, 8
    // the money, and 9 sends the player back to the map. Any other number does nothing.
    Tutorial* own = tutorial();
    TechCardView* card = m_window.techs.Get();
    if (own == nullptr) return;
    const std::string_view services = Tutorial::CivilianInitiativeStart;
    const std::string_view water = Tutorial::CivilianInitiativeContinued;
    eng::Entity* description = card != nullptr ? EntityOf(card->descriptionArea) : nullptr;
    eng::Entity* buy = card != nullptr ? EntityOf(card->buyButton) : nullptr;
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1: {
        eng::Entity* tab = EntityOf(m_window.tabCivilian);
        bubble = own->GetPopup(Popup(Locale::Tutorial("Let's head to the {emph}Civilian Initiatives{/emph} screen."),
            tab, tab, false, false, true, false, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_window, ShowsTechs));
        break;
    }
    case 2:
        // No condition is set, so nothing has to happen in the window before this bubble hides.
        // Steps 7 and 8 work the same way.
        bubble = own->GetPopup(Popup(Locale::Tutorial(
            "Here you choose to fund {emph}Initiatives{/emph} that increase your {emph}Support Level{/emph}.")));
        break;
    case 3:
    case 5: {
        // Steps 3 and 5 share their code: 3 points at the services hex, 5 at the water hex.
        const std::string_view ident = step == 3 ? services : water;
        ui::HexTile* hex = card != nullptr ? card->TutorialHex(ident) : nullptr;
        // Without the hex there is nothing to point at, so the step returns before Present and no
        // later step follows.
        if (hex == nullptr) {
            TechCardView::ReportMissingHex(ident, kMissingHex);
            return;
        }
        // The one call in step 3 names both initiatives the chain funds, so step 5 does not repeat
        // it.
        if (step == 3)
            if (ui::TechCard* techs = card->techs()) techs->RigMoney({ water, services });
        eng::Entity* target = card->HexTarget(*hex);
        bubble = own->GetPopup(
            Popup(step == 3 ? own->Say("Tap here to access different types of {emph}Services Initiatives{/emph}.")
                            : Locale::Tutorial("Now you can access the {emph}Water Supplies Initiative{/emph}."),
                target, target, false, false, true, true, step == 3 ? 0.65f : 0.5f, step == 3 ? 0.5f : 0.2f));
        // The condition copies the view, not its text, so the ident must refer to characters that
        // last as long as the bubble.
        if (bubble != nullptr)
            bubble->AdvanceWhen(Holds(m_window, [ident](CommandWindow& window) {
                return window.techs.Get() != nullptr && window.techs.Get()->IsSelected(ident);
            }));
        break;
    }
    case 4:
    case 6: {
        // Step 4 funds what step 3 had selected, and step 6 what step 5 had selected.
        const std::string_view ident = step == 4 ? services : water;
        const ui::TechCard* techs = card != nullptr ? card->techs() : nullptr;
        // A missing hex does not stop this step, unlike steps 3 and 5: the cost is left empty and
        // the bubble still shows. A hex found here implies a card, as techs is null without one,
        // so the cost lookup below cannot reach a null card.
        const ui::HexTile* hex = techs != nullptr ? techs->GetHexTileByTech(ident) : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("Fund it here (it will cost {emph}{0}{/emph}).",
                                         hex != nullptr ? card->TutorialCost(*hex) : std::string()),
            description, buy, false, false, true, true, step == 4 ? 0.4f : 0.35f));
        // Asks whether the initiative has been applied, so a tap on the buy button that does not
        // lead to that leaves the bubble up.
        if (bubble != nullptr)
            bubble->AdvanceWhen(Holds(m_window, [ident](CommandWindow& window) {
                return window.techs.Get() != nullptr && window.techs.Get()->IsApplied(ident);
            }));
        break;
    }
    case 7: {
        // Refreshes the window before the bubble tells the player that the support level has
        // risen, since step 6 has only just seen the initiative applied.
        m_window.ReloadGui();
        eng::Entity* support = EntityOf(m_window.govSupportBox);
        bubble = own->GetPopup(Popup(Locale::Tutorial("Here you can see your {emph}Support Level{/emph} has slightly "
                                                      "increased. \n{emph}Initiatives{/emph} apply to the whole "
                                                      "region - but are rolled out over time zone-by-zone."),
            support, nullptr, false, false, true, false, 0.35f, 0.5f, true, true));
        break;
    }
    case 8: {
        bubble = own->GetPopup(Popup(Locale::Tutorial("You can see how much {emph}money{/emph} you have here. Every "
                                                      "month you will receive more funds."),
            nullptr, nullptr, false, true));
        // The bubble has no target entity; it encases the box that is the label's parent, not the
        // label alone. If the label, its parent or the parent's rect is missing, the bubble shows
        // without encasing anything.
        const eng::Label* money = m_window.teamCapacity.Get();
        const eng::Transform* parent = money != nullptr ? money->GetTransform().Parent() : nullptr;
        const eng::UiRect* box = parent != nullptr ? parent->GetEntity().Get<eng::UiRect>() : nullptr;
        if (bubble != nullptr && box != nullptr) bubble->Encase(*box, true, kMoneyMargin, true);
        break;
    }
    case 9: {
        bubble = own->GetPopup(Popup(own->Say("Tap the X button to head back to the main map."), CloseImage(m_window),
            nullptr, false, false, true, false, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        // The last step does not go through Present, because its hide has to end the module
        // instead of starting a step 10.
        if (bubble == nullptr) return;
        // Advances as soon as the window stops being open, without waiting for a fade.
        bubble->AdvanceWhen(Holds(m_window, [](CommandWindow& window) { return !window.IsOpen(); }));
        bubble->OnPopupHide = [held = eng::Handle<CommandWindow>(m_window)] {
            CommandWindow* window = held.Get();
            Tutorial* done = window != nullptr ? window->tutorialSteps().tutorial() : nullptr;
            // The module is checked again at hide time, so EndModule is called only if the
            // introduction is still the one running.
            if (done != nullptr && done->IsModule(Module::INTRODUCTION)) done->EndModule(Module::INTRODUCTION);
        };
        bubble->Show();
        return;
    }
    default:
        return;
    }
    // Steps 1 to 8 meet here. Step 3, for example, passes 4, which runs once its bubble has
    // hidden.
    Present(bubble, &CommandWindowTutorial::WelcomeStep, step + 1);
}

// ---- Intel and government initiatives ----

void CommandWindowTutorial::IntelAndGovStep()
{
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    eng::Entity* tab = EntityOf(m_window.tabGovernment);
    TutorialPopup* bubble = own->GetPopup(Popup(Locale::Tutorial("View {emph}Government Initiatives{/emph} here."), tab,
        tab, false, false, true, true, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
    if (bubble == nullptr) return;
    // The module goes on in the government tab's hook and on the initiatives card.
    bubble->AdvanceWhen(Holds(m_window, [](CommandWindow& window) {
        // The government card alone is not enough: the initiatives card must also be active in the
        // hierarchy, so the bubble stays until that card is up.
        return window.CurrentCard() == Shown::Government && window.techs.Get() != nullptr
            && window.techs.Get()->GetEntity().ActiveInHierarchy();
    }));
    bubble->Show();
}

void CommandWindowTutorial::OnGovernmentSwitched()
{
    // Serves two cases. A civilian game that has not completed the intel module may start the
    // screen intro as a module of its own; a running intel module goes on to the card's steps, by
    // way of the intro if that was never completed.
    Tutorial* own = tutorial();
    TechCardView* card = m_window.techs.Get();
    if (own == nullptr || card == nullptr) return;
    TechCardTutorial& steps = card->tutorialSteps();
    // TryStart comes last because it has an effect: it is reached only when the mode and the
    // completed modules allow the intro.
    if (own->IsMode(Tutorial::Mode::Civilian) && !own->HasCompleted(Module::INTEL_AND_GOV_INITIATIVES)
        && own->TryStart(Module::GOV_SCREEN_INTRO))
        if (TutorialPopup* intro = steps.GovernmentIntro()) {
            intro->OnPopupHide = [held = eng::Handle<CommandWindow>(m_window)] {
                CommandWindow* window = held.Get();
                Tutorial* done = window != nullptr ? window->tutorialSteps().tutorial() : nullptr;
                if (done != nullptr && done->IsModule(Module::GOV_SCREEN_INTRO))
                    done->EndModule(Module::GOV_SCREEN_INTRO);
            };
            intro->Show();
        }
    if (!own->IsModule(Module::INTEL_AND_GOV_INITIATIVES)) return;
    // With the intro already completed the card's steps start at once; otherwise the intro is
    // shown below and its hide starts the same steps.
    if (own->HasCompleted(Module::GOV_SCREEN_INTRO)) {
        steps.IntelAndGovTutorial();
        return;
    }
    TutorialPopup* intro = steps.GovernmentIntro();
    if (intro == nullptr) return;
    // Holds the card and not the window, because the steps that follow belong to the card. This
    // intro is part of the intel module, so its hide ends no module.
    intro->OnPopupHide = [view = eng::Handle<TechCardView>(*card)] {
        if (TechCardView* shown = view.Get()) shown->tutorialSteps().IntelAndGovTutorial();
    };
    intro->Show();
}

// ---- Corruption ----

void CommandWindowTutorial::CorruptionStep(int32_t step)
{
    // Steps 1 to 6: 1 and 2 explain corruption on the window's own boxes, 3 leads to the
    // initiatives, 4 and 5 pick and fund the hex named by ident, and 6 waits for the window to go.
    // Any other number does nothing.
    Tutorial* own = tutorial();
    TechCardView* card = m_window.techs.Get();
    if (own == nullptr) return;
    const std::string_view ident = Tutorial::CorruptionModuleHex;
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1: {
        eng::Entity* box = EntityOf(m_window.corruptionIndicatorBox);
        bubble = own->GetPopup(Popup(Locale::Tutorial("When you fund an {emph}Initiative{/emph} the risk of "
                                                      "{emph}Corruption{/emph} increases."),
            box, box, false, false, true, false, 0.7f, 0.5f, true, true));
        break;
    }
    case 2: {
        // Points at the last child of the corruption box, or at the box itself when it has none.
        // The count is checked first because back() on an empty list is not valid.
        const eng::UiRect* box = m_window.corruptionBox.Get();
        const eng::Transform* last
            = box != nullptr && box->GetTransform().ChildCount() > 0 ? box->GetTransform().Children().back() : nullptr;
        eng::Entity* target = last != nullptr ? &last->GetEntity() : EntityOf(m_window.corruptionBox);
        bubble = own->GetPopup(Popup(Locale::Tutorial("As {emph}Corruption{/emph} increases over time, it reduces "
                                                      "your {emph}Support Level{/emph}."),
            target, target, false, false, true, false, 0.35f, 0.5f, true, true));
        break;
    }
    case 3: {
        bubble = own->GetPopup(
            Popup(Locale::Tutorial("View {emph}Government Initiatives{/emph} here."), EntityOf(m_window.tabGovernment),
                nullptr, false, false, true, true, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        if (bubble != nullptr) bubble->AdvanceWhen(Holds(m_window, ShowsTechs));
        break;
    }
    case 4: {
        ui::HexTile* hex = card != nullptr ? card->TutorialHex(ident) : nullptr;
        // As in the welcome chain, a missing hex is reported and ends the chain before a bubble is
        // made.
        if (hex == nullptr) {
            TechCardView::ReportMissingHex(ident, kMissingHex);
            return;
        }
        // Done before the hex bubble appears, for the one initiative that step 5 asks the player
        // to fund.
        if (ui::TechCard* techs = card->techs()) techs->RigMoney({ ident });
        eng::Entity* target = card->HexTarget(*hex);
        bubble = own->GetPopup(Popup(Locale::Tutorial("{emph}Anti-Corruption Initiatives{/emph} will help reduce the "
                                                      "risk of {emph}Corruption{/emph} over time."),
            target, target, false, false, true, true));
        if (bubble != nullptr)
            bubble->AdvanceWhen(Holds(m_window, [ident](CommandWindow& window) {
                return window.techs.Get() != nullptr && window.techs.Get()->IsSelected(ident);
            }));
        break;
    }
    case 5: {
        const ui::TechCard* techs = card != nullptr ? card->techs() : nullptr;
        // The hex is needed only for the price here, so the bubble still shows without it, with
        // the cost left empty.
        const ui::HexTile* hex = techs != nullptr ? techs->GetHexTileByTech(ident) : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("Fund it here (it will cost {emph}{0}{/emph}).",
                                         hex != nullptr ? card->TutorialCost(*hex) : std::string()),
            card != nullptr ? EntityOf(card->descriptionArea) : nullptr,
            card != nullptr ? EntityOf(card->buyButton) : nullptr, false, false, true, true, 0.35f));
        if (bubble != nullptr)
            bubble->AdvanceWhen(Holds(m_window, [ident](CommandWindow& window) {
                return window.techs.Get() != nullptr && window.techs.Get()->IsApplied(ident);
            }));
        break;
    }
    case 6: {
        bubble = own->GetPopup(Popup(own->Say("Great work. {emph}Corruption Risk{/emph} will now reduce over "
                                              "time. Tap the X button in the corner when you're ready to "
                                              "continue."),
            CloseImage(m_window), nullptr, false, false, true, false, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
        if (bubble == nullptr) return;
        // Waits for the fade as well as the closing, so the module does not end while the window
        // is still fading from view.
        bubble->AdvanceWhen(Holds(m_window, Gone));
        bubble->OnPopupHide = [held = eng::Handle<CommandWindow>(m_window)] {
            CommandWindow* window = held.Get();
            Tutorial* done = window != nullptr ? window->tutorialSteps().tutorial() : nullptr;
            if (done != nullptr && done->IsModule(Module::CORRUPTION)) done->EndModule(Module::CORRUPTION);
        };
        bubble->Show();
        return;
    }
    default:
        return;
    }
    Present(bubble, &CommandWindowTutorial::CorruptionStep, step + 1);
}

// ---- Military initiatives ----

void CommandWindowTutorial::MilitaryInitiativesStep()
{
    // A single bubble with no hide callback; this class does not carry the module further.
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    eng::Entity* tab = EntityOf(m_window.tabMilitary);
    TutorialPopup* bubble = own->GetPopup(Popup(own->Say("Now tap here to explore {emph}Military Initiatives{/emph}."),
        tab, tab, false, false, true, true, 0.5f, 0.5f, true, false, {}, std::nullopt, true));
    if (bubble == nullptr) return;
    // The module goes on on the initiatives card's military tab.
    bubble->AdvanceWhen(Holds(m_window, ShowsTechs));
    bubble->Show();
}

} // namespace korvun::game
