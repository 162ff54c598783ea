/*
 * Draws the strip across the top of a multiplayer lobby: the local player on the left, the other
 * player mirrored on the right, and the mode with its operation names between them. Build lays out
 * the widgets once, Init then picks co-op or versus and subscribes to the lobby's events, and each
 * event runs Refresh, which rereads everything it shows instead of applying a change. Data comes
 * from the stored settings, the network players and the lobby phase in doruv, which may be null,
 * so reads fall back to blanks, zeros or defaults. Init has to follow Build, because Build leaves
 * the texts empty and nothing subscribed.
 */
#include "game/menus/LobbyTopPanel.h"
#include "game/matchrecords/lobby/StoreIdentity.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/LobbyPairStanding.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Staff.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::StateSprite;

namespace {

// The two colours tell the sides apart throughout the strip: name, badge and versus operation name
// of one player share one colour.
constexpr eng::Color kLocalColour { 0.35f, 0.62f, 0.90f, 1.0f };
constexpr eng::Color kOpponentColour { 0.90f, 0.52f, 0.30f, 1.0f };
constexpr eng::Color kSlot { 0.16f, 0.19f, 0.25f, 1.0f };
/// The plain plate the badges and the mode are drawn on, tinted by their state.
constexpr const char* kPlate = "sprites/hud/Panel";

// Every state uses the same sprite, so switching state changes only the tint.
StateSprite::Bundle Plate(std::string state, eng::Color colour)
{
    StateSprite::Bundle look(std::move(state), eng::Resources::LoadSprite(kPlate));
    look.color = colour;
    return look;
}

// Takes a copy and turns each space into a newline, so "Iron Dawn" becomes "Iron" above "Dawn".
// This suits the narrow versus columns, which are 0.42 of the middle block wide.
std::string WithLineBreaks(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '\n');
    return name;
}

/// A badge: a coloured plate whose state is the badge's number, with the number on it.
StateSprite& AddBadge(eng::Transform& parent, const char* name, eng::Vector2 min, eng::Vector2 max, eng::Color colour,
    eng::Handle<eng::Label>& number)
{
    // The number label is handed back through the reference parameter, because the caller keeps it
    // beside the returned plate and ShowBadge needs both.
    eng::Image& plate = AddPanel(parent, name, min, max, colour);
    StateSprite& states = plate.GetEntity().Add<StateSprite>();
    states.image = &plate;
    // The list must start with one state: ShowBadge copies the colour of later badges from the
    // front entry, and front() on an empty list is undefined.
    states.images = { Plate("0", colour) };
    number = &AddLabel(plate.GetTransform(), "Number", "", 20, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    return states;
}

/// The badge's state of that number, added on first use: the badges are numbered, not listed.
void ShowBadge(StateSprite* badge, eng::Label* number, int32_t value)
{
    // A missing plate skips the number too, while a missing number label still lets the plate
    // change.
    if (!badge) return;
    const std::string state = std::to_string(value);
    // The value doubles as the state's name. Showing 7 for the first time adds a state "7" in the
    // badge's own colour; showing 7 again finds it and adds nothing, so repeated refreshes don't
    // grow the list.
    if (!badge->HasState(state)) badge->AddState(Plate(state, badge->images.front().color));
    badge->SwitchState(state);
    if (number) number->SetText(state);
}

// Created without a sprite; ShowAnimal supplies one later. The aspect is kept so that the picture
// isn't stretched to its tall, narrow rectangle.
eng::Image& AddAnimal(eng::Transform& parent, const char* name, eng::Vector2 min, eng::Vector2 max)
{
    eng::Image& image = AddRect(parent, name, min, max).GetEntity().Add<eng::Image>();
    image.preserveAspect = true;
    return image;
}

void ShowAnimal(eng::Image* image, const Animal& animal)
{
    if (!image) return;
    // An animal without an icon clears the previous sprite, and the image is then disabled, so
    // neither an old picture nor a blank rectangle remains.
    image->sprite = animal.HasIcon() ? animal.LoadSprite() : nullptr;
    image->SetEnabled(image->sprite != nullptr);
}

} // namespace

// left and right are fractions of the parent's width, and the slot takes the parent's full height.
// The result starts out empty, with both portrait and plus sign hidden, until Init is called.
LobbyStaffIcon& LobbyStaffIcon::Build(eng::Transform& parent, const std::string& name, float left, float right)
{
    eng::Image& slot = AddPanel(parent, name, { left, 0 }, { right, 1 }, kSlot);
    slot.preserveAspect = true;
    LobbyStaffIcon& icon = slot.GetEntity().Add<LobbyStaffIcon>();
    eng::Image& portrait
        = AddRect(slot.GetTransform(), "Staff", { 0.06f, 0.06f }, { 0.94f, 0.94f }).GetEntity().Add<eng::Image>();
    portrait.preserveAspect = true;
    portrait.SetEnabled(false);
    icon.staffImage = &portrait;
    icon.plusIcon = &AddLabel(slot.GetTransform(), "Plus", "+", 26, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    // Hidden for both sides at first. Init turns it on for the local player's slots alone, so the
    // opponent's empty slots never invite a click.
    icon.plusIcon->GetEntity().SetActive(false);
    return icon;
}

// Null staff means an empty slot. With isPlayer false the plus sign is left as it was, which is
// hidden since Build.
void LobbyStaffIcon::Init(const Staff* staff, bool isPlayer)
{
    shownStaff = staff;
    if (isPlayer && plusIcon) plusIcon->GetEntity().SetActive(staff == nullptr);
    if (!staffImage) return;
    staffImage->sprite = staff ? LoadPortrait(staff->image) : nullptr;
    staffImage->SetEnabled(staff != nullptr);
}

// The panel belongs to the entity created here, and the caller gets a reference to it. staffScreen
// is not set here, and GoStaff does nothing until it is.
LobbyTopPanel& LobbyTopPanel::Build(eng::Transform& parent, PacketReceivingMenuScreen& screen)
{
    eng::Image& band = AddPanel(parent, "Lobby Top Panel", { 0, 0 }, { 1, 1 }, MenuLook::kPanel);
    eng::Transform& root = band.GetTransform();
    LobbyTopPanel& panel = band.GetEntity().Add<LobbyTopPanel>();
    panel.screen = &screen;

    // The local player on the left, the other mirrored on the right: animal, name, badge and rank, advisors.
    panel.playerAnimal = &AddAnimal(root, "Player Animal", { 0.005f, 0.05f }, { 0.075f, 0.95f });
    panel.playerName = &AddLabel(root, "Player Name", "", 20, { 0.08f, 0.52f }, { 0.26f, 0.95f }, kLocalColour);
    // Opponent positions are the player's reflected about the middle: this badge spans 0.08 to
    // 0.115, the other one 1 - 0.115 = 0.885 to 1 - 0.08 = 0.92. Move one side and the other has
    // to follow.
    panel.playerEgo
        = &AddBadge(root, "Player Badge", { 0.08f, 0.08f }, { 0.115f, 0.48f }, kLocalColour, panel.playerEgoText);
    panel.playerRank = &AddLabel(root, "Player Rank", "", 18, { 0.12f, 0.08f }, { 0.26f, 0.48f });
    eng::UiRect& mine = AddRect(root, "Player Staff", { 0.265f, 0.2f }, { 0.395f, 0.8f });
    for (size_t slot = 0; slot < kStaffSlots; ++slot) {
        // The cast comes before the division on purpose: dividing the integers would give 0 for
        // every slot and stack them all at the left edge. Each slot gets an equal share of the
        // width, less 0.01 on either side as a gap.
        const float left = static_cast<float>(slot) / kStaffSlots;
        panel.playerStaffIcons[slot] = &LobbyStaffIcon::Build(
            mine.GetTransform(), "Slot " + std::to_string(slot + 1), left + 0.01f, left + 1.0f / kStaffSlots - 0.01f);
    }
    panel.opponentAnimal = &AddAnimal(root, "Opponent Animal", { 0.925f, 0.05f }, { 0.995f, 0.95f });
    panel.opponentName = &AddLabel(root, "Opponent Name", "", 20, { 0.74f, 0.52f }, { 0.92f, 0.95f }, kOpponentColour);
    panel.opponentEgo = &AddBadge(
        root, "Opponent Badge", { 0.885f, 0.08f }, { 0.92f, 0.48f }, kOpponentColour, panel.opponentEgoText);
    panel.opponentRank = &AddLabel(root, "Opponent Rank", "", 18, { 0.74f, 0.08f }, { 0.88f, 0.48f });
    eng::UiRect& theirs = AddRect(root, "Opponent Staff", { 0.605f, 0.2f }, { 0.735f, 0.8f });
    for (size_t slot = 0; slot < kStaffSlots; ++slot) {
        const float left = static_cast<float>(slot) / kStaffSlots;
        panel.opponentStaffIcons[slot] = &LobbyStaffIcon::Build(
            theirs.GetTransform(), "Slot " + std::to_string(slot + 1), left + 0.01f, left + 1.0f / kStaffSlots - 0.01f);
    }

    // The middle: the mode, then the operation's name, shared or one each.
    eng::Image& mode = AddPanel(root, "Mode", { 0.47f, 0.62f }, { 0.53f, 0.98f }, MenuLook::kButton);
    StateSprite& modes = mode.GetEntity().Add<StateSprite>();
    modes.image = &mode;
    // These names are the ones Init passes to SwitchState, so a rename has to be made in both
    // places.
    modes.images = { Plate("coop", MenuLook::kToggled), Plate("vs", MenuLook::kLocked) };
    panel.modeSprite = &modes;
    panel.modeText = &AddLabel(mode.GetTransform(), "Mode Name", "", 16, { 0, 0 }, { 1, 1 }, MenuLook::kTitle);
    eng::UiRect& shared = AddRect(root, "Co-Op Operation", { 0.4f, 0 }, { 0.6f, 0.62f });
    panel.coopOperationParent = &shared.GetEntity().Add<eng::PanelGroup>();
    panel.operationTitle
        = &AddLabel(shared.GetTransform(), "Operation Title", Locale::Text("Operation"), 14, { 0, 0.55f }, { 1, 1 });
    panel.operationHeader
        = &AddLabel(shared.GetTransform(), "Operation Name", "", 20, { 0, 0.02f }, { 1, 0.58f }, MenuLook::kTitle);
    // Covers the same rectangle as the co-op block above; Init activates one of the two and
    // deactivates the other.
    eng::UiRect& each = AddRect(root, "Versus Operations", { 0.4f, 0 }, { 0.6f, 0.62f });
    panel.versusOperationParent = &each.GetEntity().Add<eng::PanelGroup>();
    panel.versusLocalOperationName
        = &AddLabel(each.GetTransform(), "Player Operation", "", 15, { 0, 0 }, { 0.42f, 1 }, kLocalColour);
    panel.versusOpponentOperationName
        = &AddLabel(each.GetTransform(), "Opponent Operation", "", 15, { 0.58f, 0 }, { 1, 1 }, kOpponentColour);
    // Grouped so that Refresh can fade both blocks without asking which mode is active.
    panel.operationTextGroups = { panel.coopOperationParent, panel.versusOperationParent };
    panel.localStatsButton = &AddButton(root, "Player Stats", "i", { 0.42f, 0.8f }, { 30, 30 }, 18);
    panel.opponentStatsButton = &AddButton(root, "Opponent Stats", "i", { 0.58f, 0.8f }, { 30, 30 }, 18);
    // Stats stay hidden until a Refresh has worked out the mode, the lobby type and whether a
    // second player is present.
    panel.localStatsButton->GetEntity().SetActive(false);
    panel.opponentStatsButton->GetEntity().SetActive(false);
    // The handlers hold a plain reference to the panel, so they must not outlive it; the panel
    // keeps the connections itself.
    panel.m_connections.push_back(panel.localStatsButton->onClick.Connect([&panel] { panel.GoStatsLocal(); }));
    panel.m_connections.push_back(panel.opponentStatsButton->onClick.Connect([&panel] { panel.GoStatsOpponent(); }));
    // Only the local player's slots become buttons. The opponent's are for viewing.
    for (const eng::Handle<LobbyStaffIcon>& slot : panel.playerStaffIcons)
        if (slot)
            panel.m_connections.push_back(
                slot->GetEntity().Add<eng::Button>().onClick.Connect([&panel] { panel.GoStaff(); }));
    return panel;
}

// True for exactly two players; a lone player, or a panel whose screen is gone, counts as
// unpaired.
bool LobbyTopPanel::Paired() const
{
    const PacketReceivingMenuScreen* owner = screen.Get();
    return owner && owner->players().size() == 2;
}

void LobbyTopPanel::Init(bool coop)
{
    // Must be set before Refresh, which chooses names, ranks and stats buttons by it. Listen
    // likewise has to come first, since it sets the doruv that Refresh reads.
    isCoop = coop;
    Listen();
    // Refresh redraws the opponent's staff but not the player's own, so a new choice of advisors
    // appears when this runs again.
    SetUpPlayerStaff();
    ClearOpponentStaff();
    if (modeSprite) modeSprite->SwitchState(coop ? "coop" : "vs");
    if (modeText) modeText->SetText(Locale::Text(coop ? "Co-Op" : "VS"));
    ShowAnimal(playerAnimal.Get(), Animal::FindByIdent(DoRUV::Above(*this).settings().multiplayerAnimal));
    if (coopOperationParent) coopOperationParent->GetEntity().SetActive(coop);
    if (versusOperationParent) versusOperationParent->GetEntity().SetActive(!coop);
    Refresh();
}

// May be called repeatedly: with the same phase and lobby it returns early, and with a changed one
// it drops the old subscriptions before adding new ones, so no event calls Refresh twice. Either
// source may be null and is then skipped.
void LobbyTopPanel::Listen()
{
    PacketReceivingMenuScreen* owner = screen.Get();
    DoruvMultiplayerController* phase = owner ? owner->multiplayer() : nullptr;
    SteamLobbyManager* lobby = owner ? owner->lobby() : nullptr;
    // Re-subscribing from inside one of these events' calls would change the list being called.
    if (!m_listeners.empty() && phase == doruv && lobby == m_listenedLobby) return;
    StopListening();
    doruv = phase;
    m_listenedLobby = lobby;
    if (phase)
        for (LobbyEvent<>* event : { &phase->animalChange, &phase->onOperationNameChange, &phase->onStaffChange })
            m_listeners.push_back(event->Listen([this] { Refresh(); }));
    if (lobby) m_listeners.push_back(lobby->onLobbyUIUpdate.Listen([this] { Refresh(); }));
}

// Empties the list but leaves doruv and m_listenedLobby as they were. The empty list is what makes
// the next Listen subscribe again, even to the same pair.
void LobbyTopPanel::StopListening()
{
    // The lobby phase or the lobby may have gone first: the subscriptions leave only what still stands.
    m_listeners.clear();
}

void LobbyTopPanel::OnDestroyed()
{
    // The listeners capture this panel, so they have to go before it does.
    StopListening();
}

// Safe to repeat, as it sets every widget from current data; the lobby events and Init both end up
// here.
void LobbyTopPanel::Refresh()
{
    const PacketReceivingMenuScreen* owner = screen.Get();
    const SteamNetworkManager* transport = owner ? owner->network() : nullptr;
    const GameSettings& stored = DoRUV::Above(*this).settings();
    ShowAnimal(playerAnimal.Get(), Animal::FindByIdent(stored.multiplayerAnimal));
    ShowAnimal(opponentAnimal.Get(), doruv && doruv->opponentAnimal ? *doruv->opponentAnimal : Animal::defaultAnimal());
    // In versus the negative x scale flips the picture left to right; co-op shows it unflipped.
    if (opponentAnimal) opponentAnimal->GetTransform().SetLocalScale({ isCoop ? 1.0f : -1.0f, 1.0f, 1.0f });

    const std::optional<SteamPlayerData> me = transport ? transport->GetLocalPlayer() : std::nullopt;
    const std::optional<SteamPlayerData> other = transport ? transport->GetOtherPlayer() : std::nullopt;
    if (playerName) playerName->SetText(me ? me->playerDisplayName : StoreIdentity::NameOf(stored));
    if (opponentName) opponentName->SetText(other ? other->playerDisplayName : Locale::Text("Searching for player..."));
    if (isCoop) {
        // Without a lobby phase the co-op heading keeps its last text, whereas the versus names
        // are blanked.
        if (doruv) UpdateCoopOperationName(doruv->operationLeftName, doruv->operationRightName);
    } else {
        UpdateVersusOperationName();
    }

    const bool paired = Paired();
    // Fades through alpha and leaves the active flags alone, because those record Init's choice
    // between co-op and versus.
    for (const eng::Handle<eng::PanelGroup>& group : operationTextGroups)
        if (group) group->alpha = paired ? 1.0f : 0.0f;
    // The opponent's name is left out on purpose: while unpaired, its label carries the "Searching
    // for player..." text. The casts give the three widget types one common base, which the braced
    // list needs.
    for (eng::Script* shown : { static_cast<eng::Script*>(opponentAnimal.Get()),
             static_cast<eng::Script*>(opponentRank.Get()), static_cast<eng::Script*>(opponentEgo.Get()) })
        if (shown) shown->GetEntity().SetActive(paired);
    SetupOpponentStaff();
    UpdateRank();
    UpdateLevel();

    const SteamLobbyManager* lobby = owner ? owner->lobby() : nullptr;
    // A quick match's search has no lobby of its own yet, whatever type the manager keeps meanwhile.
    const bool searching
        = transport && transport->networkState() == SteamNetworkManager::NetworkState::SearchingForLobby;
    // Stats belong to versus and are hidden in a friends-only lobby. If the manager still says
    // friends-only while a quick match is being searched for, they are shown; with no lobby at all
    // they are shown too. The opponent's button also needs a second player.
    const bool statsShown = !isCoop && !(lobby && lobby->isFriendsOnly() && !searching);
    if (localStatsButton) localStatsButton->GetEntity().SetActive(statsShown);
    if (opponentStatsButton) opponentStatsButton->GetEntity().SetActive(statsShown && paired);
}

void LobbyTopPanel::UpdateCoopOperationName(const std::string& left, const std::string& right)
{
    if (operationHeader) operationHeader->SetText(Locale::Text("{0} {1}", left, right));
}

void LobbyTopPanel::UpdateVersusOperationName()
{
    const std::string mine = doruv ? doruv->localPlayerDetails.operationName : std::string();
    const std::string theirs = doruv ? doruv->opponentPlayerDetails.operationName : std::string();
    if (versusLocalOperationName) versusLocalOperationName->SetText(WithLineBreaks(mine));
    if (versusOpponentOperationName) versusOpponentOperationName->SetText(WithLineBreaks(theirs));
}

void LobbyTopPanel::ClearPlayerStaff()
{
    for (const eng::Handle<LobbyStaffIcon>& slot : playerStaffIcons)
        if (slot) slot->Init(nullptr, true);
}

void LobbyTopPanel::ClearOpponentStaff()
{
    for (const eng::Handle<LobbyStaffIcon>& slot : opponentStaffIcons)
        if (slot) slot->Init(nullptr, false);
}

void LobbyTopPanel::SetUpPlayerStaff()
{
    // Clearing first matters when fewer advisors are chosen than before: with two chosen, the
    // first two slots are filled and the rest go back to the plus sign. Choices beyond the number
    // of slots are ignored.
    ClearPlayerStaff();
    const std::vector<int32_t> chosen = DoRUV::Above(*this).settings().multiplayerStaff.Members();
    for (size_t slot = 0; slot < std::min(chosen.size(), kStaffSlots); ++slot)
        if (LobbyStaffIcon* icon = playerStaffIcons[slot].Get()) icon->Init(Staff::FindByOrdinal(chosen[slot]), true);
}

void LobbyTopPanel::SetupOpponentStaff()
{
    // Done before the phase check, so that losing the lobby phase also empties the slots.
    ClearOpponentStaff();
    if (!doruv) return;
    const std::vector<int32_t> chosen = doruv->opponentStaff.Members();
    for (size_t slot = 0; slot < std::min(chosen.size(), kStaffSlots); ++slot) {
        LobbyStaffIcon* icon = opponentStaffIcons[slot].Get();
        if (!icon) {
            Log::Warning("Staff icon was null. May not be hooked up in scene");
            // One missing slot doesn't stop the others from being filled.
            continue;
        }
        icon->Init(Staff::FindByOrdinal(chosen[slot]), false);
    }
}

// Gathers ranks and badges for both players from the source that fits the mode. Fields a branch
// doesn't fill keep their zero or null defaults.
LobbyPairStanding LobbyTopPanel::Standing() const
{
    const GameSettings& stored = DoRUV::Above(*this).settings();
    if (isCoop) {
        // With no launch record and partner id 0, no pair record can match, so this yields just
        // the stored rank and badge; progress stays null and wins 0.
        LobbyPairStanding standing = ReadLobbyPairStanding(stored, nullptr, 0);
        // With the pair's campaign, both players' co-op rank and badge are the campaign's: reading the own sends
        // them to the other player, whose own arrive the same way.
        auto* campaign = doruv ? dynamic_cast<CoopCampaignManager*>(doruv->campaignManager.get()) : nullptr;
        // The cast gives null when there is no campaign manager or it is of another type. The own
        // stored values then stand and the opponent's read 0.
        if (campaign != nullptr) {
            standing.rank = campaign->coopRank();
            standing.level = campaign->coopLevel();
            standing.opponentRank = campaign->coopOpponentRank();
            standing.opponentLevel = campaign->coopOpponentLevel();
        }
        return standing;
    }
    LobbyPairStanding standing;
    standing.rank = stored.versus_rank;
    standing.opponentRank = doruv ? doruv->opponentPlayerDetails.versusRank : 0;
    // Versus badges aren't stored but looked up from the rank's tier, so rank and badge can't
    // disagree.
    standing.level = VersusManager::GetTierForRank(standing.rank).badge;
    standing.opponentLevel = VersusManager::GetTierForRank(standing.opponentRank).badge;
    return standing;
}

void LobbyTopPanel::UpdateRank()
{
    const LobbyPairStanding standing = Standing();
    // The same field reads as "Rank" in co-op and "Skill" in versus.
    const char* format = isCoop ? "Rank {0}" : "Skill {0}";
    if (playerRank) playerRank->SetText(Locale::Text(format, standing.rank));
    if (opponentRank) opponentRank->SetText(Locale::Text(format, standing.opponentRank));
}

// Calls Standing afresh, as UpdateRank does, so a co-op Refresh asks the campaign for its values
// twice.
void LobbyTopPanel::UpdateLevel()
{
    const LobbyPairStanding standing = Standing();
    ShowBadge(playerEgo.Get(), playerEgoText.Get(), standing.level);
    ShowBadge(opponentEgo.Get(), opponentEgoText.Get(), standing.opponentLevel);
}

void LobbyTopPanel::GoStaff()
{
    PacketReceivingMenuScreen* owner = screen.Get();
    DoRUV3d* root = owner ? owner->mainMenu.Get() : nullptr;
    // Quietly does nothing if the screen, its main menu or the staff screen is absent.
    if (root && staffScreen) root->GoForwardWithSound(*staffScreen);
}

void LobbyTopPanel::GoStatsLocal()
{
    const GameSettings& stored = DoRUV::Above(*this).settings();
    // The name is taken from the label, so the popup's title matches what the strip shows.
    ShowStatsPopup(playerName ? playerName->Text() : std::string(), stored.versus_win_count, stored.versus_best_rank);
}

void LobbyTopPanel::GoStatsOpponent()
{
    // Without a lobby phase a default record stands in, and the popup still opens.
    const DoruvMultiplayerController::OpponentVersusRecord record
        = doruv ? doruv->ReadOpponentVersusRecord() : DoruvMultiplayerController::OpponentVersusRecord {};
    ShowStatsPopup(opponentName ? opponentName->Text() : std::string(), record.winCount, record.bestRank);
}

// highestRank is a rank number, not a league: its tier is looked up and the tier's ident is what
// the player reads.
void LobbyTopPanel::ShowStatsPopup(const std::string& name, int32_t winCount, int32_t highestRank)
{
    MenuPopup::Show(nullptr, name,
        Locale::Text("<b>Total Multiplayer VS Wins</b>\n{0}\n\n<b>Highest Difficulty League Achieved</b>\n{1}",
            winCount, VersusManager::GetTierForRank(highestRank).GetIdent()));
}

} // namespace korvun::game
