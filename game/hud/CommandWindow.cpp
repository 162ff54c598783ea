/*
 * Runs the command window from its place on the game screen to its part in the saved game.
 * JoinScreen ties it to the view's command button and key listener, and OnFrame repeats that when
 * the view's bindings change. Button and keys lead to opening, closing or a switch of card, with
 * OpenRefusal deciding whether opening is allowed; the fader's events then refresh the header, the
 * cards and the command centre's scene. The layout and m_shown have to agree on the current card,
 * so the Switch methods change both. A window loaded as open is only noted in m_open_after_load
 * and opened by OnFrame once there is a world.
 */
#include "game/hud/CommandWindow.h"

#include "game/hud/CommandOverview.h"
#include "game/hud/CommandWindowTutorial.h"
#include "game/hud/TechCardTutorial.h"
#include "game/hud/TechCardView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/BottomBar.h"
#include "game/view/BuffCard.h"
#include "game/view/CommandWorld.h"
#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/MiniView.h"
#include "game/view/TabGroup.h"
#include "game/view/Tutorial.h"
#include "game/view/WindowRecord.h"
#include "game/world/GlobalState.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"
#include "foundation/view/Fader.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;

namespace {

/// Seconds the error box shows why the window did not open.
constexpr float kRefusalSeconds = 3.0f;

using Key = ButtonEvents::Key;
using Callback = ButtonEvents::ButtonCallback;

/// The window's key handlers with their bindings, in the order they are registered: the close handler after
/// the open one, so the key listener asks it first and the key toggles the window.
struct KeyHandler {
    ButtonEvent::Ident binding;
    const char* name; ///< Tells the callbacks apart, so each can be found again to be removed.
    bool (CommandWindow::*handler)(const Key&);
};
// ListenTo and StopListening both walk this table, so a handler added here is registered and
// removed without further changes. The open and close handlers can share a binding because one
// declines while the window is open and the other while it is closed.
constexpr KeyHandler kKeys[] = {
    { ButtonEvent::Ident::command_window, "OnButtonOpen", &CommandWindow::OnButtonOpen },
    { ButtonEvent::Ident::command_window, "OnButtonClose", &CommandWindow::OnButtonClose },
    { ButtonEvent::Ident::tab_overview, "OnButtonOverview", &CommandWindow::OnButtonOverview },
    { ButtonEvent::Ident::tab_gov, "OnButtonSwitchGov", &CommandWindow::OnButtonSwitchGov },
    { ButtonEvent::Ident::tab_civ, "OnButtonSwitchCivilian", &CommandWindow::OnButtonSwitchCivilian },
    { ButtonEvent::Ident::tab_milit, "OnButtonSwitchMilitary", &CommandWindow::OnButtonSwitchMilitary },
    { ButtonEvent::Ident::tab_multi, "OnButtonSwitchMultiplayer", &CommandWindow::OnButtonSwitchMultiplayer },
};

// Builds the same owner and name on every call, for instance "CommandWindow.OnButtonOpen", so a
// callback made afresh in StopListening matches the one registered in ListenTo.
Callback CallbackOf(CommandWindow& window, const KeyHandler& entry)
{
    // The lambda holds a reference to the window, so the callback must not outlive it; OnDestroyed
    // takes the callbacks out of the listener.
    return { &window, std::string("CommandWindow.") + entry.name,
        [&window, handler = entry.handler](const Key& key) { return (window.*handler)(key); } };
}

} // namespace

CommandWindow::CommandWindow()
    : m_tutorial(std::make_unique<CommandWindowTutorial>(*this))
{
}

// Defined here because the header only forward-declares CommandWindowTutorial, and the unique_ptr
// needs the complete type to delete it.
CommandWindow::~CommandWindow() = default;

void CommandWindow::OnCreated()
{
    Window::OnCreated();
    // The Switch methods and ReloadGui use the layout without a null check, so it has to exist
    // before any event wired below can reach them.
    m_layout = std::make_unique<korvun::engine::CardLayout<CommandWindow>>(*this);
    // The names given here are the ones SwitchOverview and SwitchTechs pass to the layout; the
    // strings must stay the same on both sides.
    if (CommandOverview* card = overview.Get()) m_layout->Add("overview", *card);
    if (TechCardView* card = techs.Get()) m_layout->Add("techs", *card);
    if (korvun::engine::Fader* fading = fader()) {
        m_will_show = fading->OnWillShow.Connect([this](korvun::engine::Fader&) { OnWillShow(); });
        m_did_show = fading->OnDidShow.Connect([this](korvun::engine::Fader&) { OnDidShow(); });
        m_will_hide = fading->OnWillHide.Connect([this](korvun::engine::Fader&) { OnWillHide(); });
    }
    SetOptions(true, true, true, true, true, true);
    // Both bars show a percentage without decimals, so a value of 12.6 reads as 13%.
    if (ui::ProgressIndicator* bar = proGovernment.Get()) bar->SetFormat("{0:F0}%");
    if (ui::ProgressIndicator* bar = corruption.Get()) bar->SetFormat("{0:F0}%");
    if (eng::Button* button = closeButton.Get()) m_close_click = button->onClick.Connect([this] { CloseWithSound(); });
    // A pointer on a tab switches to its card; a key selects the tab itself and then switches.
    const std::pair<ui::Tab*, void (CommandWindow::*)()> wired[]
        = { { tabOverview.Get(), &CommandWindow::SwitchOverview },
              { tabGovernment.Get(), &CommandWindow::SwitchGovernmentTechs },
              { tabCivilian.Get(), &CommandWindow::SwitchCivilianTechs },
              { tabMilitary.Get(), &CommandWindow::SwitchMilitaryTechs } };
    // Each lambda keeps its own copy of the method pointer, since the table is a local that is
    // gone by the time a tab is clicked. An unbound tab is skipped.
    for (const auto& [tab, to] : wired)
        if (tab != nullptr) m_tab_clicks.push_back(tab->onClick.Connect([this, call = to] { (this->*call)(); }));
    // There is no card behind this tab, and its key handler declines as well.
    if (ui::Tab* multi = tabMultiplayer.Get()) multi->GetEntity().SetActive(false);
}

void CommandWindow::OnFirstFrame()
{
    JoinScreen();
}

// May run many times, from the first frame and again from OnFrame, so each step is harmless to
// repeat: the click is connected only while it is not connected yet, and the keys are registered
// only with a listener other than the current one.
void CommandWindow::JoinScreen()
{
    GameView* view = gameView.Get();
    if (view == nullptr) return;
    // OnFrame compares this slot with the window itself to notice when it has to join again.
    view->commandWindow = *this;
    if (!m_open_click.Connected())
        if (eng::Entity* button_object = view->commandButton.Get())
            if (eng::Button* button = button_object->Get<eng::Button>())
                m_open_click = button->onClick.Connect([this] { TryOpen(); });
    if (ButtonEvents* keys = view->buttonEvents.Get(); keys != nullptr && keys != m_keys.Get()) ListenTo(*keys);
}

void CommandWindow::ListenTo(ButtonEvents& keys)
{
    // The old registration goes first, while m_keys still names the old listener. Setting m_keys
    // earlier would aim the removal at the new one and leave the handlers in the old.
    StopListening();
    m_keys = keys;
    for (const KeyHandler& entry : kKeys)
        keys.RegisterKeyDown(ButtonEvent::Get(entry.binding), CallbackOf(*this, entry));
}

void CommandWindow::StopListening()
{
    // If the listener is already gone there is nothing to remove, and only the handle is cleared.
    if (ButtonEvents* keys = m_keys.Get())
        for (const KeyHandler& entry : kKeys)
            keys->Remove(CallbackOf(*this, entry));
    m_keys = nullptr;
}

void CommandWindow::OnFrame()
{
    // The screen's key listener may come after the window's first frame.
    const GameView* view = gameView.Get();
    // Joins again when another window sits in the view's slot or when the view's listener is not
    // the one the keys are registered with.
    if (view != nullptr && (view->commandWindow.Get() != this || view->buttonEvents.Get() != m_keys.Get()))
        JoinScreen();
    // Serialize only leaves a note of the card; opening waits here until the window has a world.
    if (m_open_after_load && world() != nullptr) {
        const Shown card = *m_open_after_load;
        // Cleared before opening, so the restore happens once and a later save goes by the
        // window's real state again.
        m_open_after_load.reset();
        // A window that is fading out still needs opening, even if it counts as open until the
        // fade ends.
        if (!IsOpen() || (fader() != nullptr && fader()->IsFadingOut())) Open();
        // OnWillShow puts the window on the overview, so the saved card is chosen after Open; the
        // other way round it would be lost.
        Show(card);
    }
}

void CommandWindow::OnDestroyed()
{
    // The registered callbacks refer to this window, so they are removed before the base class
    // finishes its own teardown.
    StopListening();
    Window::OnDestroyed();
}

bool CommandWindow::TutorialActive() const
{
    return Tutorial::IsActive();
}

// The checks run in order and the first that fails supplies the reason. With the tutorial running
// and the headquarters not placed, a key gets "the tutorial is running", while the command button
// gets the one about the headquarters. The texts also serve as keys for Locale::Text in TryOpen,
// so rewording one changes what is looked up.
std::optional<std::string> CommandWindow::OpenRefusal(bool byKey) const
{
    const WorldController* running = world();
    if (running == nullptr) return "the window has no game";
    if (!GlobalState::IsActiveAbility().Available()) return "an ability is being aimed";
    if (byKey && TutorialActive()) return "the tutorial is running";
    if (!running->AreAllHQsPlaced()) return "the headquarters is not placed yet";
    if (techs.Get() == nullptr || techs.Get()->techs() == nullptr) return "the game has no initiatives";
    return std::nullopt;
}

bool CommandWindow::OnButtonOpen(const Key&)
{
    // A refused key gives no message, unlike the command button, and returns false so that the
    // press counts as unused. The fade-in test stops a second press from opening a window that is
    // already on its way.
    if (IsOpen() || (fader() != nullptr && fader()->IsFadingIn()) || OpenRefusal()) return false;
    OpenWithSound();
    return true;
}

void CommandWindow::TryOpen()
{
    if (IsOpen()) return;
    if (const std::optional<std::string> refused = OpenRefusal(false)) {
        const GameView* view = gameView.Get();
        // The reason is translated by itself and then set into the translated sentence. Without an
        // error box only the log line below remains, and that keeps the untranslated reason.
        if (korvun::engine::ErrorBox* box = view != nullptr ? view->errorBox.Get() : nullptr)
            box->Enqueue(Locale::Text("The command window cannot open: {0}.", Locale::Text(*refused)), kRefusalSeconds);
        Log::Info("The command window does not open: {0}.", *refused);
        return;
    }
    OpenWithSound();
}

bool CommandWindow::OnButtonClose(const Key&)
{
    // During a tutorial the key cannot close the window. This test covers the key only: the close
    // button calls CloseWithSound directly.
    if (!IsOpen() || TutorialActive()) return false;
    CloseWithSound();
    return true;
}

// Shared by the tab keys: it declines while the window is closed or a tutorial runs. The card is
// switched even if the tab is not bound, because selecting the tab only marks it.
bool CommandWindow::SwitchKey(ui::Tab* tab, void (CommandWindow::*to)())
{
    if (!IsOpen() || TutorialActive()) return false;
    if (tab != nullptr) tab->Select();
    (this->*to)();
    return true;
}

bool CommandWindow::OnButtonOverview(const Key&)
{
    return SwitchKey(tabOverview.Get(), &CommandWindow::SwitchOverview);
}

bool CommandWindow::OnButtonSwitchGov(const Key&)
{
    return SwitchKey(tabGovernment.Get(), &CommandWindow::SwitchGovernmentTechs);
}

bool CommandWindow::OnButtonSwitchCivilian(const Key&)
{
    return SwitchKey(tabCivilian.Get(), &CommandWindow::SwitchCivilianTechs);
}

bool CommandWindow::OnButtonSwitchMilitary(const Key&)
{
    return SwitchKey(tabMilitary.Get(), &CommandWindow::SwitchMilitaryTechs);
}

// Declines every press, which leaves the key to other handlers.
bool CommandWindow::OnButtonSwitchMultiplayer(const Key&)
{
    return false;
}

void CommandWindow::Show(Shown card)
{
    ui::Tab* tab = nullptr;
    switch (card) {
    case Shown::Overview:
        tab = tabOverview.Get();
        break;
    case Shown::Government:
        tab = tabGovernment.Get();
        break;
    case Shown::Civilian:
        tab = tabCivilian.Get();
        break;
    case Shown::Military:
        tab = tabMilitary.Get();
        break;
    }
    if (tab != nullptr) tab->Select();
    // The cast relies on the initiative values of Shown, 0 to 2, numbering the tabs as Tab does.
    // Overview is -1 and has no counterpart there, so it takes its own branch.
    if (card == Shown::Overview)
        SwitchOverview();
    else
        SwitchTechs(static_cast<Tab>(card));
}

void CommandWindow::SwitchOverview()
{
    // A preview belongs to an initiative selected on the other card, so it must not linger in the
    // header once that card is left.
    ResetPreviewIndicators();
    m_shown = Shown::Overview;
    m_layout->Switch("overview");
    // SwitchTechs hides this button in a challenge campaign, so coming back to the overview has to
    // show it again.
    if (eng::Entity* perks = perksButton.Get()) perks->SetActive(true);
    if (BuffCard* buffs = buffCard.Get()) buffs->SetState(buffs->ShouldShowPerks());
}

void CommandWindow::SwitchGovernmentTechs()
{
    SwitchTechs(Tab::Government);
}

void CommandWindow::SwitchCivilianTechs()
{
    SwitchTechs(Tab::Civilian);
}

void CommandWindow::SwitchMilitaryTechs()
{
    SwitchTechs(Tab::Military);
}

void CommandWindow::SwitchTechs(Tab tab)
{
    const GameView* view = gameView.Get();
    if (const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr) {
        const Tutorial::UIFeature feature = tab == Tab::Government ? Tutorial::UIFeature::GovernmentTab
            : tab == Tab::Civilian                                 ? Tutorial::UIFeature::CivilianTab
                                                                   : Tutorial::UIFeature::MilitaryTab;
        // The tutorial can withhold a tab. The return comes before the previews, m_shown and the
        // layout are touched, so the current card stays in place.
        if (!tutorial->CanUse(feature)) return;
    }
    const WorldController* running = world();
    const bool campaign
        = running != nullptr && running->launchdata != nullptr && running->launchdata->isChallengeCampaign();
    ResetPreviewIndicators();
    // The reverse of the cast in Show, under the same rule that the two enums number the tabs
    // alike.
    m_shown = static_cast<Shown>(tab);
    if (TechCardView* card = techs.Get()) {
        // The initiatives of the tab are loaded and the selection is emptied before the layout
        // switches, so the card does not come up with the previous tab's content.
        card->LoadTaxonomy(tab, false);
        card->OnSelect(nullptr, false);
    }
    m_layout->Switch("techs");
    if (BuffCard* buffs = buffCard.Get()) buffs->SetState(false);
    // The tutorial steps run after the switch, when the card they refer to is already the current
    // one.
    if (tab == Tab::Government) m_tutorial->OnGovernmentSwitched();
    if (tab == Tab::Military)
        if (TechCardView* card = techs.Get()) card->tutorialSteps().MilitaryInitAndTrainingTutorial();
    if (campaign)
        if (eng::Entity* perks = perksButton.Get()) perks->SetActive(false);
}

void CommandWindow::ResetPreviewIndicators()
{
    for (const eng::Handle<ui::ProgressIndicator>& held : { fundsFill, proGovernment, corruption, inflationIndicator })
        if (ui::ProgressIndicator* bar = held.Get()) bar->SetPreviewValue(0.0f);
}

// The values must be in the units ReloadGui gives the bars. Corruption comes as a share, so a
// preview of 0.05 becomes 5, next to a risk of 0.3 that ReloadGui shows as 30. The other three are
// passed on unchanged.
void CommandWindow::SetPreviewIndicators(const ui::TechCard::PurchasePreview& preview)
{
    if (ui::ProgressIndicator* bar = fundsFill.Get()) bar->SetPreviewValue(preview.money);
    if (ui::ProgressIndicator* bar = proGovernment.Get()) bar->SetPreviewValue(preview.proGovernment);
    // The corruption bar reads in percent of the risk.
    if (ui::ProgressIndicator* bar = corruption.Get()) bar->SetPreviewValue(preview.corruption * 100.0f);
    if (ui::ProgressIndicator* bar = inflationIndicator.Get()) bar->SetPreviewValue(preview.inflation);
}

// Without a world or a simulation it returns early and the header keeps what it last showed.
void CommandWindow::ReloadGui()
{
    const WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    if (ui::ProgressIndicator* bar = fundsFill.Get()) bar->SetValue(region.dollar_currency, 0.0f, 100.0f);
    // The bar covers 0 to 40, not 0 to 100: a support of 30 with a modifier of 0.5 gives 15, which
    // fills it to 15 of 40.
    if (ui::ProgressIndicator* bar = proGovernment.Get())
        bar->SetValue(region.total_visual_pro_gov() * region.pr_mod, 0.0f, 40.0f);
    // Either the cheat or the region's own switch is enough to bring a bar to 0. The cheat covers
    // corruption and inflation together, while the region can disable each separately.
    const bool switched_off = running->launchdata != nullptr
        && launch_queries::HasCheat(*running->launchdata, CheatOrdinal::No_corr_or_inflat);
    // The region keeps the corruption risk as a share; the bar shows it in percent.
    const float risk = switched_off || region.disable_corruption ? 0.0f : region.corruption_max * 100.0f;
    const float inflation = switched_off || region.disable_inflation ? 0.0f : region.total_inflation();
    if (ui::ProgressIndicator* bar = corruption.Get()) bar->SetValue(risk);
    if (ui::ProgressIndicator* bar = inflationIndicator.Get()) bar->SetValue(inflation, 0.0f, 16.0f);
    m_layout->Reload();
    // Fractions are cut off, not rounded, so 12.9 shows as 12 and the text does not promise money
    // the region does not have yet.
    const auto money = static_cast<int32_t>(std::trunc(region.dollar_currency));
    if (eng::Label* label = teamCapacity.Get())
        label->SetText(desktop ? Locale::Money(money) : Locale::Number(money, false));
    if (eng::Label* label = operationTitle.Get()) label->SetText(Locale::Text("{operation_noquote}"));
}

void CommandWindow::OnWillShow()
{
    if (TutorialActive())
        for (const eng::Handle<ui::TouchZone>& zone : touchZones)
            if (ui::TouchZone* catcher = zone.Get()) catcher->raycastTarget = false;
    ResetPreviewIndicators();
    // Counted before ReloadGui, because the overview's annual budget reads the result; otherwise
    // the first refresh would use the count from the last time the window was shown.
    if (CommandOverview* card = overview.Get()) card->RecalculateOilZones();
    ReloadGui();
    if (ui::Tab* tab = tabOverview.Get()) tab->Select();
    SwitchOverview();
    // The reload inside ReloadGui came before the switch, when the layout could still be on the
    // card left from last time, so the overview is refreshed once more.
    m_layout->Reload();
    m_tutorial->OnWillShow();
    ShowCommandWorld(true);
}

void CommandWindow::OnDidShow()
{
    m_tutorial->OnDidShow();
}

void CommandWindow::OnWillHide()
{
    ShowCommandWorld(false);
    // The money and bars below the window show what was bought.
    if (GameView* view = gameView.Get())
        if (BottomBar* bar = view->bottomBar.Get()) bar->ReloadGui();
}

// Saving and loading share this path, so the order, the window record first and then the command
// centre's count, is part of the saved format.
void CommandWindow::Serialize(Context& context, Phase phase)
{
    // A game saved without the game screen kept only the command centre's count.
    if (const auto* load = dynamic_cast<const korvun::engine::LoadContext*>(&context);
        load != nullptr && !load->HasChapter("gameview")) {
        // Such a save holds no window record, so reading one would take the command centre's data
        // for it. The window's own state is left as it is.
        SerializeCommandCentre(context, phase, commandWorld.Get(), world());
        return;
    }
    WindowRecord record;
    // A window fading out counts as closed, one fading in as open: the player asked for that.
    const korvun::engine::Fader* fading = fader();
    const bool shown = fading != nullptr && (fading->IsFadingIn() || (IsOpen() && !fading->IsFadingOut()));
    // A restore still waiting for its world counts as open, and its card wins over m_shown. A game
    // saved again before the window has reopened therefore keeps the state it was loaded with.
    record.open = m_open_after_load.has_value() || shown;
    record.card = static_cast<int32_t>(m_open_after_load.value_or(m_shown));
    record.Serialize(context, phase);
    SerializeCommandCentre(context, phase, commandWorld.Get(), world());
    // Up to here the record was filled from the window and then written or read; what follows
    // applies a loaded record.
    if (phase != Phase::Loading) return;
    // Valid cards run from -1 to 2. A record with 3 is rejected here, before the cast below could
    // turn it into a Shown value that Show has no case for.
    if (record.card < static_cast<int32_t>(Shown::Overview) || record.card > static_cast<int32_t>(Shown::Military))
        throw korvun::engine::DataFormatError(
            "the command window's record names card " + std::to_string(record.card) + ", which it does not have");
    // The window opens once the loaded game stands, on the card it showed.
    if (record.open) {
        m_open_after_load = static_cast<Shown>(record.card);
    } else {
        // A record of a closed window also cancels a reopening left over from an earlier load, and
        // closes the window if it is open now.
        m_open_after_load.reset();
        if (IsOpen()) Close();
    }
}

void CommandWindow::Reflect(eng::Fields& f)
{
    // The base window registers its own fields first. The string, not the member's name, is what
    // each field is registered under, so renaming a member does not require changing it.
    Window::Reflect(f);
    f.Add("desktop", desktop);
    f.Add("overview", overview);
    f.Add("techs", techs);
    f.Add("tabs", tabs);
    f.Add("tabOverview", tabOverview);
    f.Add("tabGovernment", tabGovernment);
    f.Add("tabCivilian", tabCivilian);
    f.Add("tabMilitary", tabMilitary);
    f.Add("tabMultiplayer", tabMultiplayer);
    f.Add("touchZones", touchZones);
    f.Add("teamCapacity", teamCapacity);
    f.Add("fundsFill", fundsFill);
    f.Add("proGovernment", proGovernment);
    f.Add("corruption", corruption);
    f.Add("inflationIndicator", inflationIndicator);
    f.Add("closeButton", closeButton);
    f.Add("perksButton", perksButton);
    f.Add("buffCard", buffCard);
    f.Add("operationTitle", operationTitle);
    f.Add("govSupportBox", govSupportBox);
    f.Add("corruptionIndicatorBox", corruptionIndicatorBox);
    f.Add("corruptionBox", corruptionBox);
    f.Add("inflationBox", inflationBox);
    f.Add("commandWorldMiniView", commandWorldMiniView);
}

} // namespace korvun::game
