/*
 * Writes the figures of the running game into the labels of the top strip, shows or hides its bars
 * and stores their state in the saved game. The data is reached through the game view, which leads
 * to the world and its simulation, so nothing is refreshed until a game has been joined. Each turn
 * the labels are rewritten first and the bars and change texts follow. Saving and loading share
 * one routine whose order of values is the file's format, and a second routine produces a record
 * of the same shape for a screen without the strip.
 */
#include "game/view/GameHUD3d.h"

#include "game/view/BottomBar.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/view/Window.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/view/AnimatorHelper.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Phase;

namespace {

/// The object that holds a bar: its parent, or the bar itself when it stands right under the strip.
eng::Entity* Holder(korvun::ui::ProgressIndicator* bar, const eng::Entity& strip)
{
    // A missing bar gives null, which callers take as nothing to switch. The parent is compared
    // with the strip because a bar standing right under it would otherwise name the strip itself,
    // and hiding the bar would hide everything.
    if (bar == nullptr) return nullptr;
    eng::Transform* parent = bar->GetEntity().GetTransform().Parent();
    return parent != nullptr && &parent->GetEntity() != &strip ? &parent->GetEntity() : &bar->GetEntity();
}

// Each value goes through a local that is thrown away: saving writes 0, loading reads a number and
// drops it. Either way the stream moves on by count floats, so the records behind stay aligned.
void SerializeZeros(Context& context, int count)
{
    for (int i = 0; i < count; ++i) {
        float value = 0.0f;
        context.Serialize(value);
    }
}

} // namespace

// Constructor and destructor are defined here because the header only declares AnimatorHelper, and
// the unique_ptr needs the full type to delete it.
GameHUD3d::GameHUD3d() = default;
GameHUD3d::~GameHUD3d() = default;

WorldController* GameHUD3d::world() const
{
    const GameView* view = gameView.Get();
    return view != nullptr ? view->world() : nullptr;
}

void GameHUD3d::OnCreated()
{
    if (eng::Animator* played = authorityBarProgressAnimator.Get())
        authBarAnimHelper = std::make_unique<korvun::engine::AnimatorHelper>(played, std::string(), true, true);
    // While a tutorial is active the stability bar keeps the state its layout gave it. The
    // reputation bar below starts hidden in either case.
    if (!Tutorial::IsActive()) ShowStabilityBar(false);
    ShowAuthorityBar(false);
    if (eng::Label* badge = gameMode.Get()) badge->GetEntity().SetActive(false);
}

void GameHUD3d::ShowAuthorityBar(bool show)
{
    // This switches the bar's own entity, without Holder. AuthorityBarShown asks that same entity,
    // so the two must change together.
    if (korvun::ui::ProgressIndicator* bar = authorityBar.Get()) bar->GetEntity().SetActive(show);
}

void GameHUD3d::ShowStabilityBar(bool show)
{
    if (eng::Entity* holder = Holder(stabilityBar.Get(), GetEntity())) holder->SetActive(show);
}

bool GameHUD3d::AuthorityBarShown() const
{
    const korvun::ui::ProgressIndicator* bar = authorityBar.Get();
    return bar != nullptr && bar->GetEntity().ActiveSelf();
}

bool GameHUD3d::StabilityBarShown() const
{
    const eng::Entity* holder = Holder(stabilityBar.Get(), GetEntity());
    return holder != nullptr && holder->ActiveSelf();
}

bool GameHUD3d::NegotiationBarShown() const
{
    const Window* bar = peaceBar.Get();
    // A window that is still fading counts as shown, so a game saved in mid-fade has the bar
    // opened when it is loaded.
    return bar != nullptr && (bar->IsOpen() || bar->IsFading());
}

void GameHUD3d::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    ReloadGui();
    // Two players share the co-operative reputation, so its bar holds twice the single game's.
    const bool coop = running.launchdata != nullptr
        && running.launchdata->GetGameMode(false) == LaunchData::GameMode::MULTIPLAYER_COOP;
    RegionTurnDisplays { authorityBar.Get(), authBarAnimHelper.get(), flyingTextMoney.Get(), flyingTextAuthority.Get(),
        stabilityBar.Get() }
        .Show(global, coop ? std::optional<float>(200.0f) : std::nullopt);
}

void GameHUD3d::ReloadGui()
{
    const WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    // The floor matters below zero: -0.5 is shown as -1, where the cast alone would cut it to 0.
    // Above zero, 1234.9 is shown as 1234.
    if (eng::Label* label = moneyTeamCapacityText.Get())
        label->SetText(Locale::Money(static_cast<int32_t>(std::floor(region.dollar_currency))));
    if (eng::Label* label = corruptionText.Get()) label->SetText(Locale::Percent(region.corruption_max, 0, false));
    // Inflation is brought from a range of 0 to 16 onto 0 to 1 before it is written as a
    // percentage, so 4 becomes 0.25.
    if (eng::Label* label = inflationText.Get())
        label->SetText(
            Locale::Percent(korvun::Utils::Remap(0.0f, 16.0f, 0.0f, 1.0f, region.total_inflation()), 0, false));
    if (eng::Label* label = rebelFightersText.Get())
        label->SetText(region.rebel_hidden ? Locale::Text("??") : Locale::Number(region.total_rebels(), false));
    if (eng::Label* label = rebelNegotiateText.Get())
        label->SetText(Locale::Percent(region.new_negotiation_speed, 0, true));
    if (running->launchdata == nullptr) return;
    const LaunchData::GameMode mode = running->launchdata->GetGameMode(false);
    if (mode == lastKnownGameMode) return;
    // The mode is remembered before its text is looked up, so a mode with no badge text is not
    // looked up again on every refresh.
    lastKnownGameMode = mode;
    const std::string badge = LaunchData::GetVerySelectiveGameModeLocalisedString(mode);
    if (eng::Label* label = gameMode.Get(); label != nullptr && !badge.empty()) {
        label->SetText(badge);
        label->GetEntity().SetActive(true);
    }
}

void GameHUD3d::Serialize(Context& context, Phase phase)
{
    // When saving, these three hold the present state and are written. When loading, the calls
    // below overwrite them, and they are applied at the end.
    bool authorityShown = AuthorityBarShown();
    bool stabilityShown = StabilityBarShown();
    bool negotiationShown = NegotiationBarShown();
    context.Serialize(authorityShown);
    context.Serialize(stabilityShown);
    context.Serialize(negotiationShown);
    // A part the layout lacks still keeps its place in the record.
    for (korvun::ui::FlyingText* change :
        { flyingTextMoney.Get(), flyingTextBubble.Get(), flyingTextAuthority.Get() }) {
        if (change != nullptr)
            context.Serialize(*change);
        else
            SerializeZeros(context, 1);
    }
    for (korvun::ui::ProgressIndicator* bar :
        { authorityBar.Get(), stabilityBar.Get(), peaceBarProgress.Get(), payday.Get(), paydayfill.Get() }) {
        if (bar != nullptr)
            context.Serialize(*bar);
        else
            SerializeZeros(context, 3);
    }
    // Saving ends here. Loading goes on to apply the flags, and rewrites the labels from the
    // simulation since their texts are not in the record.
    if (phase != Phase::Loading) return;
    ShowAuthorityBar(authorityShown);
    ShowStabilityBar(stabilityShown);
    if (negotiationShown)
        if (Window* bar = peaceBar.Get()) {
            bar->GetEntity().SetActive(true);
            if (!bar->IsOpen()) bar->Open();
        }
    ReloadGui();
}

void GameHUD3d::SerializeEmpty(Context& context, Phase)
{
    for (int i = 0; i < kRecordFlags; ++i) {
        bool flag = false;
        context.Serialize(flag);
    }
    // The count comes to 18, in one run: three for the change texts and fifteen for the bars. A
    // value added to Serialize has to be added to these constants too.
    SerializeZeros(context, kRecordValues);
}

void GameHUD3d::Reflect(eng::Fields& f)
{
    // The last known mode and the animation helper are left out: ReloadGui and OnCreated make them
    // at run time.
    f.Add("gameView", gameView);
    f.Add("peaceBar", peaceBar);
    f.Add("peaceBarProgress", peaceBarProgress);
    f.Add("authorityBar", authorityBar);
    f.Add("stabilityBar", stabilityBar);
    f.Add("payday", payday);
    f.Add("paydayfill", paydayfill);
    f.Add("flyingTextAuthority", flyingTextAuthority);
    f.Add("flyingTextMoney", flyingTextMoney);
    f.Add("flyingTextBubble", flyingTextBubble);
    f.Add("moneyTeamCapacityText", moneyTeamCapacityText);
    f.Add("corruptionText", corruptionText);
    f.Add("inflationText", inflationText);
    f.Add("rebelFightersText", rebelFightersText);
    f.Add("rebelNegotiateText", rebelNegotiateText);
    f.Add("gameMode", gameMode);
    f.Add("authorityBarProgressAnimator", authorityBarProgressAnimator);
}

} // namespace korvun::game
