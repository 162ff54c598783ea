/*
 * Fills and shows the strip that compares the two players of a match. Follow binds a match and
 * writes names and pictures once; after that OnFrame polls it, showing or hiding the panel as
 * headquarters are placed and redrawing the figures when the match's quarter counter differs from
 * the one last drawn. A redraw runs the local, opponent and stability updates in turn, and their
 * figures pass through the virtual UpdateValueText, so a derived panel can draw more than the
 * reputation written here. BuildPlayers has to fill the handles before Follow, or the names and
 * pictures have nowhere to go.
 */
#include "game/multiplayer/match/ui/MultiplayerTopPanel.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/map/multiplayer/MinimapRect.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvun::ui {

namespace {

/// An animal without its picture shows none rather than the missing picture's pattern.
std::shared_ptr<eng::Sprite> AnimalPicture(const korvun::game::Animal& animal)
{
    // SetInitialValues answers the null by switching the image off.
    return animal.HasIcon() ? animal.LoadSprite() : nullptr;
}

} // namespace

using korvun::engine::Locale;

void MultiplayerStabilityTooltip::OnPointerEnter(eng::PointerEvent&)
{
    if (eng::Entity* box = tooltipBox.Get()) box->SetActive(true);
}

void MultiplayerStabilityTooltip::OnPointerExit(eng::PointerEvent&)
{
    Hide();
}

// Reached both from the pointer leaving and from the panel hiding itself, so the box may already
// be hidden, or not be set at all.
void MultiplayerStabilityTooltip::Hide()
{
    if (eng::Entity* box = tooltipBox.Get()) box->SetActive(false);
}

bool MultiplayerStabilityTooltip::shown() const
{
    // This reads the box's own flag: a panel faded out through its group's alpha does not change
    // the answer by itself, which is why OnFrame hides the tooltip as well.
    const eng::Entity* box = tooltipBox.Get();
    return box != nullptr && box->ActiveSelf();
}

std::string MultiplayerTopPanel::ReputationText(bool coop, float change, float authority)
{
    // Halves round to even, as the panel's numbers always have.
    const float shown = std::nearbyint(coop ? change : authority);
    // The number is already whole here (2.5 became 2, 3.5 became 4), so the formatter has no
    // decimals left to round its own way.
    const std::string value = Locale::Number(shown, 0, false);
    // The arrow follows the unrounded change, in a competitive match too, where the number is the
    // reputation itself. A co-operative change of 0.3 therefore reads 0 with an arrow up; a change
    // of exactly zero gets no arrow.
    if (change > 0.0f) return Locale::Text("{0} <size=10> {1} </size>", value, std::string("\u25B2"));
    if (change < 0.0f) return Locale::Text("{0} <size=10> {1} </size>", value, std::string("\u25BC"));
    return value;
}

void MultiplayerTopPanel::SetInitialValues(bool coop, const std::string& localPlayerName,
    const std::string& opponentName, std::shared_ptr<eng::Sprite> localAnimal,
    std::shared_ptr<eng::Sprite> opponentAnimal)
{
    // Kept beside the labels because the co-operative zone tooltip builds its headings from these
    // strings at each update.
    playerStringNames = { localPlayerName, opponentName };
    for (size_t i = 0; i < 2; ++i)
        ShowText(playerNames[i], playerStringNames[i]);
    const std::array<std::shared_ptr<eng::Sprite>, 2> animals { std::move(localAnimal), std::move(opponentAnimal) };
    for (size_t i = 0; i < 2; ++i)
        if (eng::Image* image = animalImages[i].Get()) {
            image->sprite = animals[i];
            // Set both ways, so a later call with a picture brings back an image that an earlier
            // one without a picture had switched off.
            image->SetEnabled(animals[i] != nullptr);
        }
    // The updates read this flag to choose where a change comes from and which number is written,
    // so it has to be set before the first UpdateAll. Follow sees to that.
    isCoop = coop;
}

// Nothing to draw at this level: the co-operative and versus panels each override it with their
// own reading of stability.
void MultiplayerTopPanel::UpdateStability(const korvun::game::WorldController&, const korvun::game::OpponentWorldInfo&)
{
}

void MultiplayerTopPanel::UpdateLocalValues(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    const korvun::game::WorldSimulation& region = *world.simulation;
    // In a co-operative match even the local player's change comes from the record shared with the
    // partner; in a competitive one it comes from the local simulation.
    const float change = isCoop ? other.coop_auth_change_local() : region.authority_change.Get();
    UpdateValueText(kLocal, change, region.corruption_max, region.dollar_currency,
        static_cast<float>(region.total_rebels()), region.authority());
}

void MultiplayerTopPanel::UpdateOpponentValues(
    const korvun::game::WorldController&, const korvun::game::OpponentWorldInfo& other)
{
    // The two received parts are added as they stand, and the arrow follows the sum: 3 and -5 give
    // -2 and an arrow down.
    const float change
        = isCoop ? other.coop_auth_gain_recieve + other.coop_auth_loss_recieve : other.versusOpponentRepChange;
    // Despite their prefix, the coopOpponent fields are read in both kinds of match.
    UpdateValueText(kOther, change, other.coopOpponentCorruption, other.coopOpponentMoney,
        static_cast<float>(other.coopOpponentRebelCount), other.coopOpponentReputation);
}

// The unnamed figures are dropped here; they are in the signature for the co-operative override,
// which draws them all.
void MultiplayerTopPanel::UpdateValueText(size_t index, float authChange, float, float, float, float authority)
{
    UpdateReputationText(index, authChange, authority);
}

void MultiplayerTopPanel::UpdateReputationText(size_t index, float authorityChange, float authority)
{
    if (index < reputationText.size())
        ShowText(reputationText[index], ReputationText(isCoop, authorityChange, authority));
}

void MultiplayerTopPanel::HideTooltip()
{
    // The versus panel's Build sets no tooltip, so an empty handle is normal here.
    if (MultiplayerStabilityTooltip* tip = stabilityTooltip.Get()) tip->Hide();
}

void MultiplayerTopPanel::UpdateAll(
    const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other)
{
    // This one test covers all three updates: they and their overrides dereference the simulation
    // without looking again, so call them through here or test it first.
    if (world.simulation == nullptr) return;
    UpdateLocalValues(world, other);
    UpdateOpponentValues(world, other);
    UpdateStability(world, other);
}

std::string MultiplayerTopPanel::LocalPlayerName(const korvun::game::MultiplayerMatchDriver& match)
{
    // A match without a network, a network without a local player and an empty display name all
    // fall through to the settings.
    if (const korvun::game::SteamNetworkManager* network = match.network())
        if (const std::optional<korvun::game::SteamPlayerData> me = network->GetLocalPlayer();
            me && !me->playerDisplayName.empty())
            return me->playerDisplayName;
    const korvun::game::GameSettings& settings = korvun::game::App::sharedSettings();
    return settings.multiplayerNameLeft + " " + settings.multiplayerNameRight;
}

void MultiplayerTopPanel::Follow(korvun::game::MultiplayerMatchDriver& match)
{
    m_match = match;
    // A count of updates is not -1, so the next frame with a world draws the figures at once
    // instead of waiting for a quarter to end.
    m_quartersShown = -1;
    m_shown = true; // hidden at the first frame until both headquarters stand
    // Used when the match has no network or no other player yet. OnFrame refreshes figures only,
    // so a name that arrives later shows after another Follow.
    std::string opponent = Locale::Text("Player");
    if (const korvun::game::SteamNetworkManager* network = match.network())
        if (const std::optional<korvun::game::SteamPlayerData> other = network->GetOtherPlayer())
            opponent = other->playerDisplayName;
    SetInitialValues(match.isCoopMatch(), LocalPlayerName(match), opponent,
        AnimalPicture(korvun::game::Animal::FindByIdent(korvun::game::App::sharedSettings().multiplayerAnimal)),
        OpponentAnimal(match));
}

std::shared_ptr<eng::Sprite> MultiplayerTopPanel::OpponentAnimal(const korvun::game::MultiplayerMatchDriver& match)
{
    using korvun::game::Animal;
    const korvun::game::WorldController* world = match.GetEntity().Get<korvun::game::WorldController>();
    if (world == nullptr || !world->launchdata || !world->launchdata->opponentData)
        return AnimalPicture(Animal::defaultAnimal());
    // The index comes from the other player's launch data, so it is forced into the table before
    // the lookup: with a table of 10, 12 would become 9 and -3 would become 0.
    const int32_t ident
        = std::clamp(world->launchdata->opponentData->animalIndex, 0, static_cast<int32_t>(Animal::kCount) - 1);
    return AnimalPicture(Animal::FindByIdent(ident));
}

void MultiplayerTopPanel::OnFrame()
{
    korvun::game::MultiplayerMatchDriver* match = m_match.Get();
    if (match == nullptr) return;
    const korvun::game::WorldController* world = match->GetEntity().Get<korvun::game::WorldController>();
    const korvun::game::OpponentWorldInfo* other = match->opponentWorldInfo();
    if (world == nullptr || other == nullptr) return;
    // Shown once both headquarters stand: before, the players still choose where theirs go.
    if (const bool show = world->AreAllHQsPlaced(); show != m_shown) {
        m_shown = show;
        // BuildPlayers puts the group on the root it is given, so that root must belong to this
        // panel's own entity. Only the group changes and the entity stays active, because this
        // method must run again to bring the panel back.
        if (eng::PanelGroup* group = GetEntity().Get<eng::PanelGroup>()) {
            group->alpha = show ? 1.0f : 0.0f;
            group->blocksPointer = show;
            group->interactable = show;
        }
        // The box has its own active flag, so without this it would still be open when the panel
        // returns.
        if (!show) HideTooltip();
    }
    // Reached while the panel is hidden too, so its figures are already current when it appears.
    // Testing for a difference rather than an increase also redraws when the counter starts over.
    if (m_quartersShown == match->tally().quarterUpdates) return;
    m_quartersShown = match->tally().quarterUpdates;
    UpdateAll(*world, *other);
}

void MultiplayerTopPanel::BuildPlayers(eng::Transform& root, const std::array<PlayerPlace, 2>& places)
{
    root.GetEntity().Add<eng::PanelGroup>();
    for (size_t i = 0; i < 2; ++i) {
        const PlayerPlace& at = places[i];
        eng::Image& image = AddMinimapRect(root, "Animal", at.animal[0], at.animal[1]).GetEntity().Add<eng::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        // An image without a sprite paints a plain box, as the panels' backs do, so it stays off
        // until SetInitialValues brings a picture.
        image.SetEnabled(false);
        animalImages[i] = image;
        playerNames[i] = AddUplinkText(root, "PlayerName", at.name[0], at.name[1], 11, at.alignment, 1.0f);
        reputationText[i] = AddUplinkText(root, "Reputation", at.reputation[0], at.reputation[1], 11, at.alignment,
            1.0f, { 0.86f, 0.63f, 0.24f, 1.0f });
    }
}

} // namespace korvun::ui
