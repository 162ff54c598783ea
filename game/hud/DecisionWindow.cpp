/*
 * Shows an engaged decision card, lets the player pick an option and applies it once a fill has
 * run its course. Cards get a show callback that leads to ShowDecision, which sets up the
 * controls; PickOption starts or cancels the fill, and OnFrame advances it and hands the option
 * over at 1. The results are then stacked as boxes, and closing the last one closes the window.
 * activeDecision, selected, m_decided and outcomes carry the state between these steps, and no
 * card is shown until the decision system has been joined.
 */
#include "game/hud/DecisionWindow.h"

#include "game/events/WorldDecisions.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/GameDecisionButton.h"
#include "game/view/BottomBar.h"
#include "game/view/Cloak.h"
#include "game/view/Confirm.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

/// The window's hold of the dialog switch.
constexpr const char* kDialogHold = "DecisionWindow";

} // namespace

// The fill runs linearly from 0 to 1, so its value is the share of the wait already over.
DecisionWindow::DecisionWindow()
    : radialFill(0.0f, 1.0f, kFillSpeed, korvun::engine::EasingMode::Linear, false, 0.0f)
{
    radialFill.Goto(0);
}

void DecisionWindow::OnCreated()
{
    Window::OnCreated();
    if (korvun::engine::Fader* shown = fader()) {
        m_will_show = shown->OnWillShow.Connect([this](korvun::engine::Fader&) {
            playerMade = false;
            RemoveOutcomes();
            // Retain and Release have to pair up. The flag keeps a repeated show from taking the
            // hold twice and a hide without a hold from releasing it.
            if (!m_dialog_held) GlobalState::IsDialogShown().Retain(kDialogHold);
            m_dialog_held = true;
            HoldEventDialogsBack(true);
        });
        m_will_hide = shown->OnWillHide.Connect([this](korvun::engine::Fader&) {
            if (m_dialog_held) GlobalState::IsDialogShown().Release(kDialogHold);
            m_dialog_held = false;
            HoldEventDialogsBack(false);
        });
    }
    HideCloaks();
    // The template exists to be copied, so it stays inactive and MakeDecision switches on each
    // copy.
    if (DecisionOutcome* outcome = decisionOutcomeTemplate.Get()) outcome->GetEntity().SetActive(false);
    // A tap on the cloak counts as a tap on the selected option, so it cancels while the fill is
    // running.
    if (korvun::engine::Cloak* cloak = cloakSelective.Get())
        m_cloak_click = cloak->OnPanelClick.Connect([this] { PickCloak(); });
    for (const eng::Handle<GameDecisionButton>& handle : buttons)
        if (GameDecisionButton* button = handle.Get()) button->decisionWindow = *this;
}

void DecisionWindow::OnFirstFrame()
{
    JoinScreen();
}

void DecisionWindow::JoinScreen()
{
    GameView* view = gameView.Get();
    if (view == nullptr) return;
    view->decisionWindow = *this;
    // Skipped once a decision system is set. OnFrame calls this again until then, because the view
    // or its world may not be there on the first frame.
    if (decisions == nullptr)
        if (WorldController* running = view->world())
            if (BaseGameDecisions* engine = DecisionsOf(*running)) InitWithDecisions(*engine);
}

void DecisionWindow::HoldEventDialogsBack(bool held)
{
    // Where time runs on under the window (a match), the turns' dialogs would pile over the card and its outcomes:
    // they wait out of sight until the window closes.
    if (held == m_dialogs_held_back) return;
    const GameView* view = gameView.Get();
    EventPopup* popup = view != nullptr ? view->eventPopup.Get() : nullptr;
    if (popup == nullptr) return;
    popup->VisuallyHide(held);
    // Recorded only after a popup has been told, so a call that found no popup leaves the state
    // open for a later one.
    m_dialogs_held_back = held;
}

void DecisionWindow::RemoveOutcomes()
{
    if (outcomes.empty()) return;
    // Closing the boxes one by one empties the list, so any found here were left by a window that
    // closed some other way.
    Log::Warning("Decision window has {0} outcomes visible from the last decision. Removing them now.",
        static_cast<int32_t>(outcomes.size()));
    for (const eng::Handle<DecisionOutcome>& box : outcomes)
        if (DecisionOutcome* shown = box.Get()) eng::Destroy(shown->GetEntity());
    outcomes.clear();
}

void DecisionWindow::InitWithDecisions(BaseGameDecisions& engine)
{
    // Held as a plain pointer, so the system must stay alive for as long as this window uses it.
    decisions = &engine;
    m_focus.Listen(engine, *this);
    // A card that decided itself at its deadline has nothing left to choose: the window on it closes.
    m_auto_decided = engine.autoDecided.Connect([this](const Card& card, const BaseGameDecisions::OptionBlock&) {
        // Another card deciding itself does not concern this window. With result boxes up, closing
        // is left to OutcomeClose, so the player can finish reading.
        if (activeDecision.get() != &card || !outcomes.empty()) return;
        activeDecision = nullptr;
        selected = nullptr;
        if (IsOpen() || (fader() != nullptr && fader()->IsFadingIn())) Close();
    });
    HookCards();
}

void DecisionWindow::HookCards()
{
    if (decisions == nullptr) return;
    // Runs every frame to catch newly engaged cards. A card that already has a show callback is
    // passed over, so its hook is not replaced.
    for (const std::shared_ptr<Card>& card : decisions->engaged) {
        if (!card->view || card->view->show) continue;
        // The callback is stored in the card's own view, where a shared pointer to the card could
        // keep it alive through itself. A weak one lets it go, and the call then does nothing.
        std::weak_ptr<Card> held = card;
        eng::Handle<DecisionWindow> window = *this;
        card->view->show = [held, window](bool zoom, bool chosen) {
            std::shared_ptr<Card> open = held.lock();
            if (DecisionWindow* shown = window.Get(); shown != nullptr && open) shown->ShowDecision(open, zoom, chosen);
        };
    }
}

void DecisionWindow::HideCloaks()
{
    if (eng::Entity* all = cloakAll.Get()) all->SetActive(false);
    if (korvun::engine::Cloak* cloak = cloakSelective.Get()) cloak->Hide();
}

void DecisionWindow::ShowDecision(const std::shared_ptr<Card>& decision, bool autoZoomActive, bool)
{
    if (decision == nullptr || decisions == nullptr) return;
    // Asked before any state changes: a refused card leaves activeDecision as it was, and a window
    // that is open or fading in is closed.
    if (!decisions->ProcessEngaged(*decision)) {
        if (IsOpen() || (fader() != nullptr && fader()->IsFadingIn())) Close();
        Log::Info("Decision '{0}' failed valid_check, not opening decision window. If the window was open already, "
                  "it's shut now.",
            decision->decision != nullptr ? decision->decision->ident : std::string());
        return;
    }
    // A window already open or fading in is reused, so a second card replaces the first in place.
    if (!IsOpen() && (fader() == nullptr || !fader()->IsFadingIn())) Open();
    activeDecision = decision;
    selected = nullptr;
    // A new card may be decided again; while this is set, OnFrame applies nothing.
    m_decided = false;
    HideCloaks();
    if (eng::Label* line = title.Get()) line->SetText(decision->title);
    if (eng::Label* line = description.Get()) line->SetText(decision->description);
    if (eng::Image* picture = image.Get()) {
        // A picture the data lacks is left out rather than shown as the missing-resource pattern.
        static constexpr std::string_view kPicture[] = { ".png" };
        const bool found = !decision->image.empty() && eng::Resources::FindFile(decision->image, kPicture);
        picture->sprite = found ? eng::Resources::LoadSprite(decision->image) : nullptr;
        if (picture->sprite == nullptr)
            Log::Warning("Could not load decison image with path '{0}' for decision '{1}'", decision->image,
                decision->decision != nullptr ? decision->decision->ident : std::string());
        picture->GetEntity().SetActive(picture->sprite != nullptr);
    }
    // Drops a fill left over from the card shown before, so it cannot carry on under this one.
    radialFill.Goto(0);
    radialFill.Stop(0);
    if (decision->options.empty()) {
        Log::Error("Can't show decision '{0}'. Its options aren't evaluated yet.", decision->title);
    } else {
        // With two options, buttons 0 and 1 are configured and the rest are hidden. The minimum
        // keeps the index inside both lists.
        const size_t shown = std::min<size_t>(decision->options.size(), buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            GameDecisionButton* button = buttons[i].Get();
            if (button == nullptr) continue;
            if (i < shown) {
                button->ConfigureWithOption(*decision, *decision->options[i]);
            } else {
                button->Show(false);
            }
        }
    }
    if (autoZoomActive) AutoZoomOut(true);
}

void DecisionWindow::PickOption(GameDecisionButton& button)
{
    korvun::engine::SoundController::Click();
    // With nothing selected, a tap starts the fill. After that only the selected button has an
    // effect: it cancels below 1 and does nothing at 1. Other buttons are refused until the
    // selection is dropped.
    if (selected == nullptr) {
        // A locked option explains itself in a dialog and is never selected, so no fill can start
        // for it.
        if (button.option != nullptr && button.option->isLocked()) {
            GameView* view = gameView.Get();
            if (view == nullptr) return;
            const WorldController* running = view->world();
            Confirm* dialog = Confirm::CreateInstance(
                view->GetEntity().GetTransform(), running != nullptr && running->desktopLayout);
            if (dialog != nullptr)
                dialog->Open(Locale::Text("{0}\n\n{1}", button.option->lockedTitle.value_or("Locked Option"),
                                 button.option->lockedMessage.value_or("This option is locked at the moment.")),
                    Locale::Text("Close"), nullptr);
            return;
        }
        selected = &button;
        Focus(button);
        radialFill.Goto(0);
        radialFill.FadeIn();
        return;
    }
    if (selected != &button) {
        Log::Info("Can't select option. Another one is already selected.");
        return;
    }
    if (static_cast<float>(radialFill) < 1.0f) {
        Log::Info("Selected again while filling. Cancelled.");
        // A tap at 0.4, for example, ends up here. Only the selection and the button's own fill
        // are cleared; OnFrame resets radialFill when it finds nothing selected.
        selected = nullptr;
        button.SetFill(0.0f);
        if (korvun::engine::Cloak* cloak = cloakSelective.Get()) cloak->Hide();
        return;
    }
    Log::Info("Can't cancel. Option is already applied.");
}

void DecisionWindow::PickCloak()
{
    if (selected != nullptr) PickOption(*selected);
}

void DecisionWindow::Focus(GameDecisionButton& button)
{
    if (eng::Entity* all = cloakAll.Get()) all->SetActive(false);
    korvun::engine::Cloak* cloak = cloakSelective.Get();
    const eng::UiRect* shape = button.rect.Get();
    if (cloak == nullptr || shape == nullptr) return;
    cloak->SetPadding(std::array<float, 4> { 0.0f, 0.0f, 0.0f, 0.0f });
    cloak->Encase(*shape, false);
    cloak->Show();
}

// Used once the option is final: the full cloak replaces the one around the button, and with it
// goes the tap that could cancel.
void DecisionWindow::Focus()
{
    if (korvun::engine::Cloak* cloak = cloakSelective.Get()) cloak->Hide();
    if (eng::Entity* all = cloakAll.Get()) all->SetActive(true);
}

void DecisionWindow::OnFrame()
{
    if (decisions == nullptr) JoinScreen();
    HookCards();
    if (!IsOpen() && (fader() == nullptr || !fader()->IsFading())) return;
    // Unscaled time keeps the fill at its own pace whatever the game's time scale is.
    if (!InterpolatorExtensions::Interpolate(radialFill, eng::Time::unscaledDeltaTime())) return;
    // A cancelled pick leaves the fill running, so it is put back to 0 and stopped here.
    if (selected == nullptr) {
        radialFill.Goto(0);
        radialFill.Stop(0);
        return;
    }
    const float amount = radialFill;
    selected->SetFill(amount);
    // Below 1 only the button's fill is updated. At 1 the option is applied once per shown card,
    // and not at all when isHistorical is set.
    if (amount < 1.0f || isHistorical || m_decided) return;
    radialFill.Stop(0);
    Focus();
    MakeDecision(*selected);
}

void DecisionWindow::MakeDecision(GameDecisionButton& button)
{
    if (activeDecision == nullptr || button.option == nullptr || decisions == nullptr) return;
    // The card stays alive through its results however the system lets go of it.
    const std::shared_ptr<Card> card = activeDecision;
    playerMade = true;
    // Set before the decision system is called, so nothing that call sets off can lead OnFrame to
    // apply the option again.
    m_decided = true;
    decisions->MakeDecision(*card, *button.option);
    // The system has let go of the card's options: no button may reach them again.
    for (const eng::Handle<GameDecisionButton>& held : buttons)
        if (GameDecisionButton* shown = held.Get()) shown->option = nullptr;
    DecisionOutcome* outcome_template = decisionOutcomeTemplate.Get();
    const size_t n = card->results.size();
    for (size_t i = 0; i < n && outcome_template != nullptr; ++i) {
        eng::Entity& copy
            = eng::Instantiate(outcome_template->GetEntity(), outcome_template->GetEntity().GetTransform().Parent());
        copy.SetActive(true);
        DecisionOutcome* box = copy.Get<DecisionOutcome>();
        if (box == nullptr) continue;
        box->decisionWindow = *this;
        // Results are stacked in reverse. With three, box 0 takes result 2 and box 2 takes result
        // 0, each box one kOutcomeStep further along both axes. As the last box is closed first,
        // the player goes through the results in their own order.
        box->Init(card->results[n - 1 - i]);
        if (eng::UiRect* shape = box->rect.Get())
            shape->SetAnchoredPosition({ kOutcomeStep * static_cast<float>(i), kOutcomeStep * static_cast<float>(i) });
        outcomes.emplace_back(*box);
    }
    if (GameView* view = gameView.Get())
        if (BottomBar* bar = view->bottomBar.Get()) bar->ReloadGui();
}

void DecisionWindow::OutcomeClose()
{
    korvun::engine::SoundController::Click();
    if (outcomes.empty()) {
        Log::Warning("There are no more outcome boxes to close. This window should've closed already.");
        return;
    }
    if (DecisionOutcome* box = outcomes.back().Get()) eng::Destroy(box->GetEntity());
    outcomes.pop_back();
    // The card and the selection are kept until the last box is closed, and only then does the
    // window close.
    if (!outcomes.empty()) return;
    activeDecision = nullptr;
    selected = nullptr;
    Close();
}

void DecisionWindow::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("decisionOutcomeTemplate", decisionOutcomeTemplate);
    f.Add("cloakAll", cloakAll);
    f.Add("cloakSelective", cloakSelective);
    // The array is bound under three separate names, and their order decides which option each
    // button shows: button1 gets option 0.
    f.Add("button1", buttons[0]);
    f.Add("button2", buttons[1]);
    f.Add("button3", buttons[2]);
    f.Add("disabledAlphaValue", disabledAlphaValue);
    f.Add("title", title);
    f.Add("description", description);
    f.Add("image", image);
    f.Add("topContainer", topContainer);
    f.Add("bottomContainer", bottomContainer);
}

} // namespace korvun::game
