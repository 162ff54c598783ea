/*
 * Runs the bar at the bottom of the screen: a centre card that follows the current selection, and
 * the money, reputation and stability displays. SetHudSelected records the selection and calls
 * Switch, which only starts a fade-out; OnFrame changes the card once the old one is invisible and
 * then fades the new one in. Until that moment previousHudSelected keeps the old selection, so
 * ReloadGui goes on filling the card still on screen. SimulateQ0 refreshes the card and the
 * displays, and Serialize stores the two bars and whether they are shown.
 */
#include "game/view/BottomBar.h"

#include "game/view/GameView.h"
#include "game/view/NewsConsole.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/RegionConsole.h"
#include "game/view/Tutorial.h"
#include "game/view/YesIntelConsole.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/view/AnimatorHelper.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::InterpolatorExtensions;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;

namespace {

/// Halves to even, as the bar and its change text show the reputation.
float RoundHalfToEven(float value)
{
    // Relies on the default rounding mode of the floating-point environment: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value);
}

void SetAlpha(CenterConsole* console, float alpha)
{
    if (console == nullptr) return;
    if (eng::PanelGroup* group = console->Group()) group->alpha = alpha;
}

} // namespace

BottomBar::BottomBar()
    : layout(*this)
    , toggle(0.0f, 1.0f, kSwitchSpeed, korvun::engine::EasingMode::Linear, false, 0.0f)
{
    // Starts at the invisible end, matching the zero alpha that OnCreated gives the cards.
    toggle.Goto(0);
}

BottomBar::~BottomBar() = default;

void BottomBar::OnCreated()
{
    // Consoles that are not set are left out of the layout, so ConsoleNamed later returns null for
    // their names.
    if (YesIntelConsole* console = yesIntelConsole.Get()) layout.Add("yesintel", *console);
    if (NoIntelConsole* console = noIntelConsole.Get()) layout.Add("nointel", *console);
    // The centre's resting card for the region is the news ticker; the region console waits under its own name.
    if (NewsConsole* console = newsConsole.Get()) layout.Add("region", *console);
    if (RegionConsole* console = regionConsole.Get()) layout.Add("news", *console);
    layout.Switch("region");
    Switch(layout.currentName.value_or("region"));
    // Made after the first card is chosen, so the centre's entrance plays with the first card the player asks
    // for; the console itself stays shown (the news ticker lives there) until then.
    if (eng::Animator* animator = centerConsoleAnimator.Get())
        helper = std::make_unique<korvun::engine::AnimatorHelper>(animator, "CenterConsoleShow", true, true);
    if (eng::Animator* animator = authorityBarProgressAnimator.Get())
        authBarAnimHelper = std::make_unique<korvun::engine::AnimatorHelper>(animator, "AuthorityLoss", false, true);
    // Comes after Switch, which can show both bars, so they start hidden either way.
    ShowStabilityBar(false);
    ShowAuthorityBar(false);
    // All cards start transparent; the one in use becomes visible through the fade in OnFrame.
    for (const auto& [name, card] : layout.Cards())
        SetAlpha(dynamic_cast<CenterConsole*>(card), 0.0f);
}

void BottomBar::OnFirstFrame()
{
    hudSelectable = RegionSelectable();
    // With no previous selection, ReloadGui fills the card from the current one.
    previousHudSelected.reset();
}

std::optional<HudSelectable> BottomBar::RegionSelectable() const
{
    const GameView* view = gameView.Get();
    WorldController* running = view != nullptr ? view->world() : nullptr;
    if (running == nullptr || running->simulation == nullptr) return std::nullopt;
    return HudSelectable::Region(*running->simulation);
}

bool BottomBar::TutorialAllows(int32_t feature) const
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    // No game view or no tutorial means no restriction.
    return tutorial == nullptr || tutorial->CanUse(static_cast<Tutorial::UIFeature>(feature));
}

CenterConsole* BottomBar::ConsoleNamed(const std::string& name) const
{
    for (const auto& [card_name, card] : layout.Cards())
        if (card_name == name) return dynamic_cast<CenterConsole*>(card);
    return nullptr;
}

std::string BottomBar::CurrentCard() const
{
    return layout.currentName.value_or(std::string {});
}

void BottomBar::SetHudSelected(std::optional<HudSelectable> selectable)
{
    // Stored before the new selection overwrites it, because the old card still needs its data
    // while it fades out.
    previousHudSelected = hudSelectable;
    if (!selectable) {
        const GameView* view = gameView.Get();
        WorldController* running = view != nullptr ? view->world() : nullptr;
        if (running != nullptr && running->selected != nullptr) {
            Log::Warning("Object of interest to be shown in HUD was null. Using selected zone instead.");
            selectable = HudSelectable::Zone(running->selected->local());
        } else {
            Log::Warning("Object of interest to be shown in HUD was null. Using world instead.");
            // This too can be empty, when no simulation is running; then no switch is made.
            selectable = RegionSelectable();
        }
    }
    hudSelectable = selectable;
    if (hudSelectable) Switch(hudSelectable->SelectBottomBar());
}

void BottomBar::ReloadGui()
{
    const GameView* view = gameView.Get();
    const WorldController* running = view != nullptr ? view->world() : nullptr;
    if (running != nullptr && running->simulation != nullptr)
        if (eng::Label* money = team_capacity.Get())
            money->SetText(Locale::Money(static_cast<int32_t>(running->simulation->dollar_currency)));
    if (!hudSelectable) return;
    // The same selection can come to ask for another card. This catches it by comparing with the
    // last card asked for, but not while an older selection is still fading out, as that fade
    // already leads to the new card.
    if (!previousHudSelected && hudSelectable->SelectBottomBar() != toShowName)
        Switch(hudSelectable->SelectBottomBar());
    const HudSelectable& shown = previousHudSelected ? *previousHudSelected : *hudSelectable;
    shown.UpdateBottomBar(*this);
}

void BottomBar::Switch(const std::string& target)
{
    // While the tutorial forbids deselecting a zone, only the card without intel may be switched
    // to. Returning here leaves toShowName unchanged, so ReloadGui can ask again later.
    if (!TutorialAllows(static_cast<int32_t>(Tutorial::UIFeature::ZoneDeselect)) && target != "nointel") return;
    // The layout still holds the old card here and keeps it until OnFrame calls layout.Switch.
    toHide = layout.current != nullptr ? dynamic_cast<CenterConsole*>(layout.current) : nullptr;
    toShow = ConsoleNamed(target);
    if (helper && !helper->IsPlaying("CenterConsoleShow")) helper->Play("CenterConsoleShow");
    const GameView* view = gameView.Get();
    const WorldController* running = view != nullptr ? view->world() : nullptr;
    // tutorialMilitary is checked for being set before it is called. Once it returns true, the
    // first switch with the reputation bar hidden shows both bars.
    if (running != nullptr && running->events.tutorialMilitary && running->events.tutorialMilitary()
        && !AuthorityBarShown()) {
        ShowAuthorityBar(true);
        ShowStabilityBar(true);
    }
    toShowName = target;
    toggle.FadeOut();
}

void BottomBar::OnFrame()
{
    // Unscaled time keeps the fade running when game time is slowed or stopped.
    if (!InterpolatorExtensions::Interpolate(toggle, eng::Time::unscaledDeltaTime())) return;
    const float alpha = toggle;
    if (toggle.dir() > 0) {
        SetAlpha(toShow, alpha);
        return;
    }
    SetAlpha(toHide, alpha);
    // The card is changed only at zero alpha, so the player does not see the swap. Going from the
    // region to a zone, the old card goes from 1 to 0, the layout switches, and the next frames
    // take the new card from 0 to 1.
    if (alpha > 0.0f) return;
    toggle.FadeIn();
    // Cleared before the new card is filled: from here on ReloadGui must use the current
    // selection.
    previousHudSelected.reset();
    layout.Switch(toShowName);
    // Looked up again because toShow may be null or stale, while toShowName is the name the layout
    // has just switched to.
    toShow = ConsoleNamed(toShowName);
    // Filled while still transparent, so old contents do not flash up.
    if (hudSelectable) hudSelectable->UpdateBottomBar(*this);
}

void BottomBar::GoCenterConsole()
{
    if (!TutorialAllows(static_cast<int32_t>(Tutorial::UIFeature::CenterConsole))) return;
    // The cast gives null when there is no current card, and the click is then ignored.
    if (auto* shown = dynamic_cast<CenterConsole*>(layout.current)) shown->OnClick();
}

void BottomBar::PrimeChanges()
{
    const GameView* view = gameView.Get();
    const WorldController* running = view != nullptr ? view->world() : nullptr;
    // A world that has not been launched yet has no values to count changes from.
    if (running == nullptr || running->simulation == nullptr || running->launchdata == nullptr) return;
    // Rounded just as in RegionTurnDisplays::Show. With 1200.7 in hand the start is 1200, so an
    // unchanged amount gives no false change at the next turn.
    if (korvun::ui::FlyingText* change = flyingtext.Get())
        change->SetLastValue(std::floor(running->simulation->dollar_currency));
    if (korvun::ui::FlyingText* change = flyingtextAuthority.Get())
        change->SetLastValue(RoundHalfToEven(running->simulation->authority()));
}

void BottomBar::ShowAuthorityBar(bool show)
{
    if (korvun::ui::ProgressIndicator* bar = authorityBar.Get()) bar->GetEntity().SetActive(show);
}

void BottomBar::ShowStabilityBar(bool show)
{
    if (korvun::ui::ProgressIndicator* bar = stabilityBar.Get()) bar->GetEntity().SetActive(show);
}

bool BottomBar::AuthorityBarShown() const
{
    const korvun::ui::ProgressIndicator* bar = authorityBar.Get();
    // Reads the bar's own active flag, not that of its parents, so a hidden parent does not alter
    // what Serialize saves.
    return bar != nullptr && bar->GetEntity().ActiveSelf();
}

bool BottomBar::StabilityBarShown() const
{
    const korvun::ui::ProgressIndicator* bar = stabilityBar.Get();
    return bar != nullptr && bar->GetEntity().ActiveSelf();
}

void RegionTurnDisplays::Show(const WorldSimulation& global, std::optional<float> authorityMax) const
{
    const float value = global.authority();
    if (authorityBar != nullptr) {
        // Must come before SetValue, which replaces the old value. Both sides are rounded so that
        // the animation plays only for a loss visible in whole numbers: 50.4 to 49.6 stays at 50,
        // while 50.4 to 49.4 drops to 49.
        if (authorityLoss != nullptr && RoundHalfToEven(authorityBar->FillValue()) > RoundHalfToEven(value))
            authorityLoss->Play("AuthorityLoss");
        if (authorityMax)
            authorityBar->SetValue(value, 0.0f, *authorityMax);
        else
            authorityBar->SetValue(value);
    }
    if (money != nullptr) money->SetValue(std::floor(global.dollar_currency), false);
    if (authority != nullptr) authority->SetValue(RoundHalfToEven(value), false);
    // The progress is scaled to a percentage: 0.62 shows as 62.
    if (stability != nullptr) stability->SetValue(global.average_zone_stability_progress * 100.0f);
}

void BottomBar::SimulateQ0(WorldSimulation& global, WorldController&)
{
    ReloadGui();
    // Passing no maximum leaves the reputation bar's range as it is.
    RegionTurnDisplays { authorityBar.Get(), authBarAnimHelper.get(), flyingtext.Get(), flyingtextAuthority.Get(),
        stabilityBar.Get() }
        .Show(global, std::nullopt);
}

void BottomBar::Serialize(Context& context, Phase phase)
{
    // Locals serve both directions: saving writes the current state, loading overwrites them, and
    // they are applied only after the whole record has been read.
    bool authorityShown = AuthorityBarShown();
    bool stabilityShown = StabilityBarShown();
    context.Serialize(authorityShown);
    context.Serialize(stabilityShown);
    // A bar the layout lacks still keeps its place in the record: its value, preview and benchmark.
    for (korvun::ui::ProgressIndicator* bar : { authorityBar.Get(), stabilityBar.Get() }) {
        if (bar != nullptr) {
            context.Serialize(*bar);
            continue;
        }
        // Three zeros are written when saving; when loading, the three stored values are read and
        // dropped so that what follows stays aligned.
        float values[3] = { 0.0f, 0.0f, 0.0f };
        for (float& value : values)
            context.Serialize(value);
    }
    if (phase != Phase::Loading) return;
    ShowAuthorityBar(authorityShown);
    ShowStabilityBar(stabilityShown);
    // Sets the change texts to the loaded amounts, so the next turn does not show the whole
    // balance as a gain.
    PrimeChanges();
    ReloadGui();
}

void BottomBar::SerializeEmpty(Context& context, Phase)
{
    // Must match the record of Serialize in order and size: two flags, then three numbers for each
    // of the two bars. A change to one needs the same change in the other.
    bool shown[2] = { false, false };
    for (bool& flag : shown)
        context.Serialize(flag);
    float values[6] = { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    for (float& value : values)
        context.Serialize(value);
}

void BottomBar::Reflect(eng::Fields& f)
{
    f.Add("gameView", gameView);
    f.Add("authorityBar", authorityBar);
    f.Add("stabilityBar", stabilityBar);
    f.Add("payday", payday);
    f.Add("paydayfill", paydayfill);
    f.Add("team_capacity", team_capacity);
    f.Add("flyingtext", flyingtext);
    f.Add("flyingtextAuthority", flyingtextAuthority);
    f.Add("flyingtextBubble", flyingtextBubble);
    f.Add("consoleBackground", consoleBackground);
    f.Add("centerConsole", centerConsole);
    f.Add("centerConsoleAnimator", centerConsoleAnimator);
    f.Add("authorityBarProgressAnimator", authorityBarProgressAnimator);
    f.Add("popSupportSection", popSupportSection);
    f.Add("stabilitySection", stabilitySection);
    f.Add("hqButton", hqButton);
    f.Add("regionButton", regionButton);
    f.Add("soldierTrainingProgressFill", soldierTrainingProgressFill);
    f.Add("yesIntelConsole", yesIntelConsole);
    f.Add("noIntelConsole", noIntelConsole);
    f.Add("regionConsole", regionConsole);
    f.Add("newsConsole", newsConsole);
}

} // namespace korvun::game
