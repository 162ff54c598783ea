/*
 * Shows which region an insurgent assault is aimed at, in one of two boxes. Build lays out both
 * boxes hidden; Follow then listens to the interactor's surge signal, which shows or hides a box
 * through ShowExperience and HideExperience. The two cached types record the side concerned, and
 * the title and tooltip choose whose figures or wording to use by cachedOpponentType, so the
 * caches must be right before a text is made. OnFrame watches the match's count of quarter updates
 * and renews the texts when it changes. The assault's figures are read afresh from the world
 * simulation for each title.
 */
#include "game/multiplayer/match/ui/ExperiencesContainer.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/view/ToolTip.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;
using korvun::engine::StateSprite;
using Type = ExperiencesContainer::ExperienceType;

/// Game turns in a month, as the assault's timer counts them.
constexpr float kTurnsPerMonth = 6.0f;

// Switches the entity only when its own active flag differs from the wanted one; an empty handle
// is passed over.
void SetShown(eng::Handle<eng::Entity>& box, bool shown)
{
    if (eng::Entity* entity = box.Get(); entity != nullptr && entity->ActiveSelf() != shown) entity->SetActive(shown);
}

} // namespace

// The names are keys: Build registers the icon's states under them and ShowBox switches by them,
// so both have to go through this function. A type other than the surge gives "NONE".
const char* ExperiencesContainer::TypeName(ExperienceType type)
{
    return type == Type::INSURGENT_SURGE ? "INSURGENT_SURGE" : "NONE";
}

ExperiencesContainer& ExperiencesContainer::Build(eng::Transform& parent)
{
    eng::UiRect& root = AddMinimapRect(parent, "ExperiencesContainer", { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 30.0f });
    // The pivot on the top edge and anchors on the parent's bottom edge make the strip hang below
    // the parent: 4 units of gap, then 30 units of height.
    root.SetPivot({ 0.5f, 1.0f });
    root.SetAnchoredPosition({ 0.0f, -4.0f });
    ExperiencesContainer& notices = root.GetEntity().Add<ExperiencesContainer>();
    // The own box under the local player's side, the partner's under the other side.
    for (const bool local : { true, false }) {
        eng::UiRect& box = AddMinimapRect(root.GetTransform(), local ? "PlayerExperience" : "OpponentExperience",
            { local ? 0.0f : 0.5f, 0.0f }, { local ? 0.5f : 1.0f, 1.0f });
        eng::Image& back = box.GetEntity().Add<eng::Image>();
        back.color = { 0.42f, 0.09f, 0.07f, 0.92f };
        eng::UiRect& iconPlace
            = AddMinimapRect(box.GetTransform(), "Icon", { 0.0f, 0.5f }, { 0.0f, 0.5f }, { 24.0f, 24.0f });
        // Measured to the icon's centre: 24 units wide around 16 covers 4 to 28, which leaves 6
        // units before the text.
        iconPlace.SetAnchoredPosition({ 16.0f, 0.0f });
        eng::Image& icon = iconPlace.GetEntity().Add<eng::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        StateSprite& states = icon.GetEntity().Add<StateSprite>();
        states.image = icon;
        states.AddState(StateSprite::Bundle(TypeName(Type::NONE), nullptr));
        states.AddState(
            StateSprite::Bundle(TypeName(Type::INSURGENT_SURGE), eng::Resources::Load<eng::Sprite>("rebelsymbol")));
        // Beside the icon: from 34 units in to 6 short of the right edge.
        eng::UiRect& textPlace = AddMinimapRect(box.GetTransform(), "Title", { 0.0f, 0.0f }, { 1.0f, 1.0f });
        // Size and position work together: 40 units less width takes 20 from each side, and the
        // shift of 14 turns those gaps into 34 on the left and 6 on the right. Changing one alone
        // moves both edges.
        textPlace.SetSizeDelta({ -40.0f, 0.0f });
        textPlace.SetAnchoredPosition({ 14.0f, 0.0f });
        eng::Label& text = textPlace.GetEntity().Add<eng::Label>();
        text.fontSize = 11;
        text.color = { 1.0f, 0.92f, 0.86f, 1.0f };
        text.alignment = eng::TextAlignment::MiddleLeft;
        text.raycastTarget = false;
        // The tooltip's panel is kept inside the screen the top panel stands on.
        ToolTip& tip = box.GetEntity().Add<ToolTip>();
        // This is the parent of the given parent. When there is none, or it has no UiRect, the
        // tooltip is kept to the notice's own root instead.
        eng::UiRect* screen = parent.Parent() != nullptr ? parent.Parent()->GetEntity().Get<eng::UiRect>() : nullptr;
        if (screen != nullptr)
            tip.parent = *screen;
        else
            tip.parent = root;
        (local ? notices.playerContainer : notices.opponentContainer) = box.GetEntity();
        (local ? notices.playerText : notices.opponentText) = text;
        (local ? notices.playerIcon : notices.opponentIcon) = states;
        (local ? notices.playerTooltip : notices.opponentTooltip) = tip;
        box.GetEntity().SetActive(false);
    }
    return notices;
}

bool ExperiencesContainer::playerShown() const
{
    const eng::Entity* box = playerContainer.Get();
    return box != nullptr && box->ActiveSelf();
}

bool ExperiencesContainer::opponentShown() const
{
    const eng::Entity* box = opponentContainer.Get();
    return box != nullptr && box->ActiveSelf();
}

void ExperiencesContainer::ShowExperience(bool local, ExperienceType type, korvun::game::WorldController& world)
{
    // One assault at a time: the region the insurgents turn to is the one shown.
    HideExperience(!local);
    // The other side's cached type is NONE by now, and GetTitleText relies on that: with an
    // opponent type left over, the box of the own region would show the partner's timer.
    ShowBox(local, type, world);
}

void ExperiencesContainer::ShowBox(bool local, ExperienceType type, korvun::game::WorldController& world)
{
    (local ? cachedPlayerType : cachedOpponentType) = type;
    SetShown(local ? playerContainer : opponentContainer, true);
    // Needs the cached type set above, since GetTitleText looks at cachedOpponentType to decide
    // whose figures to read.
    ShowText(local ? playerText : opponentText, GetTitleText(world, type));
    if (StateSprite* icon = (local ? playerIcon : opponentIcon).Get()) icon->SwitchState(TypeName(type));
    // Only an assault on the own region is heard; one on the partner's region shows its box
    // silently. The sound belongs to this call, so the quarterly text updates do not repeat it.
    if (local && type == Type::INSURGENT_SURGE) {
        if (playSound)
            playSound(kOwnAssaultSound, kOwnAssaultVolume);
        else
            korvun::engine::SoundController::Play(
                kOwnAssaultSound, korvun::engine::SoundController::Group::sfx, kOwnAssaultVolume);
    }
}

void ExperiencesContainer::HideExperience(bool local)
{
    (local ? cachedPlayerType : cachedOpponentType) = Type::NONE;
    SetShown(local ? playerContainer : opponentContainer, false);
}

void ExperiencesContainer::UpdateExperienceText(korvun::game::WorldController& world)
{
    // ShowExperience hides one box before it shows the other, so one branch is enough. With both
    // boxes hidden nothing is written.
    if (playerShown())
        ShowText(playerText, GetTitleText(world, cachedPlayerType));
    else if (opponentShown())
        ShowText(opponentText, GetTitleText(world, cachedOpponentType));
}

void ExperiencesContainer::UpdateExperienceTooltips(
    korvun::game::MultiplayerController& controller, korvun::game::WorldController& world)
{
    // Goes by the cached types rather than by the visible boxes, and asks for the opponent's
    // first, in the same order as GetTooltipText, so the wording and the tooltip it lands in
    // belong to the same side.
    if (cachedOpponentType != Type::NONE) {
        if (ToolTip* tip = opponentTooltip.Get()) tip->SetText(GetTooltipText(controller, world, cachedOpponentType));
    } else if (cachedPlayerType != Type::NONE) {
        if (ToolTip* tip = playerTooltip.Get()) tip->SetText(GetTooltipText(controller, world, cachedPlayerType));
    }
}

std::string ExperiencesContainer::GetTitleText(korvun::game::WorldController& world, ExperienceType type) const
{
    // An empty title for a type without a notice, or while the world has no simulation to read.
    if (type != Type::INSURGENT_SURGE || world.simulation == nullptr) return {};
    const korvun::game::WorldSimulation& region = *world.simulation;
    const korvun::game::OpponentWorldInfo* other = region.opponentWorld;
    // The partner's figures need both an assault on their side and a known opponent world; if
    // either is missing, the local region's own figures are used.
    const bool partners = cachedOpponentType != Type::NONE && other != nullptr;
    const float disparity = partners ? static_cast<float>(other->coop_opponent_insurgent_surge_soldier_disparity)
                                     : static_cast<float>(region.coop_insurgent_surge_soldier_disparity);
    const float timer = partners ? other->coop_opponent_insurgent_surge_timer : region.coop_insurgent_surge_timer;
    // While the region still has fewer soldiers the timer does not run down.
    if (disparity < 0.0f) return Locale::Text("Insurgent Assault: Ongoing");
    // The timer is in turns: 18 turns give 3 months, while 2 turns give a third of a month and are
    // raised to 1, so the countdown does not go below one month. A disparity of exactly 0 already
    // shows the countdown.
    return Locale::Text(
        "Insurgent Assault: {0} months", Locale::Number(std::max(timer / kTurnsPerMonth, 1.0f), 0, false));
}

std::string ExperiencesContainer::GetTooltipText(
    korvun::game::MultiplayerController&, korvun::game::WorldController&, ExperienceType type) const
{
    if (type != Type::INSURGENT_SURGE) return Locale::Text("{0}");
    if (cachedOpponentType != Type::NONE)
        return Locale::Text(
            "Insurgents have shifted focus to {other_region} as it has fewer soldiers. Send soldiers to help.");
    return Locale::Text("Insurgents are focusing on your region as it has fewer soldiers. Deploy more soldiers.");
}

void ExperiencesContainer::Follow(korvun::game::MultiplayerMatchDriver& match)
{
    m_match = match;
    // No quarter has been shown for this match yet: -1 differs from the match's count, so the next
    // OnFrame renews the texts without waiting for another quarter.
    m_quartersShown = -1;
    korvun::game::MultiplayerInteractor* interactor = match.interactor();
    // Without an interactor there is no surge signal to follow, but m_match is already set, so
    // OnFrame still watches the quarters.
    if (interactor == nullptr) return;
    korvun::game::MultiplayerMatchDriver* driver = &match;
    m_surge = interactor->surgeExperience.Connect([this, driver](bool local, bool shown) {
        // The world is looked up at each signal instead of being captured once, so the handler
        // works with the one the driver's entity has at that moment, and does nothing if there is
        // none.
        korvun::game::WorldController* world = driver->GetEntity().Get<korvun::game::WorldController>();
        if (world == nullptr) return;
        if (shown)
            ShowExperience(local, Type::INSURGENT_SURGE, *world);
        else
            HideExperience(local);
    });
}

void ExperiencesContainer::OnFrame()
{
    korvun::game::MultiplayerMatchDriver* match = m_match.Get();
    // The count serves as a change mark: the texts are rebuilt once for a new value and not on the
    // frames between.
    if (match == nullptr || m_quartersShown == match->tally().quarterUpdates) return;
    m_quartersShown = match->tally().quarterUpdates;
    korvun::game::WorldController* world = match->GetEntity().Get<korvun::game::WorldController>();
    // The quarter is already marked as shown, so without a world the texts stay as they are until
    // the count changes again.
    if (world == nullptr) return;
    UpdateExperienceText(*world);
    UpdateExperienceTooltips(*match, *world);
}

} // namespace korvun::ui
