/*
 * Runs the lobby screen on which two players each pick an animal, a difficulty and an operation
 * name before they agree to go on to the map choice. Build lays out the widgets and wires their
 * clicks, Initialise prepares a private or public game, and the visibility hooks add and drop the
 * listeners. Animal and name picks go to the settings first, then to the lobby phase and the other
 * player. RefreshUI redraws from the settings and the phase, so a pick that is not stored yet is
 * lost on the next redraw. Moving on takes a vote from both sides, exchanged as remote method
 * calls.
 */
#include "game/menus/MPGameSetup.h"
#include "game/menus/StoreInviteDialog.h"

#include "game/menus/CoopBar.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuGamesInProgress.h"
#include "game/menus/MultiplayerPin.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Difficulty.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using State = SteamNetworkManager::NetworkState;
using Target = KorvunPacket::Target;

namespace {

// The words that stand in when a name field is left empty: this one for the left half of a name,
// kDawn for the right. With both in place a competitive name reads "Hopeful Dawn".
constexpr const char* kHopeful = "Hopeful";
// Also the guest's fallback in co-op, where the guest owns the right word.
constexpr const char* kDawn = "Dawn";

eng::Image& AddAnimalImage(eng::Transform& parent, const std::string& name, eng::Vector2 min, eng::Vector2 max)
{
    eng::Image& image = AddRect(parent, name, min, max).GetEntity().Add<eng::Image>();
    // The rectangles are laid out as fractions of the screen, so their shape changes with the
    // window; this keeps the picture from being stretched along.
    image.preserveAspect = true;
    return image;
}

/// A name word's dice button: a die on the button, as a "?" would read as help.
eng::Button& AddDiceButton(eng::Transform& parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 size)
{
    eng::Button& dice = AddButton(parent, name, "", anchor, size);
    AddPicture(dice.GetEntity().GetTransform(), "Die", { 0.16f, 0.16f }, { 0.84f, 0.84f }, "sprites/hud/Dice");
    return dice;
}

} // namespace

// Creates the whole widget tree once and leaves it inactive. Which of the overlapping widgets is
// seen is decided later by Initialise, RefreshUI and OnCampaignUpdate, so the states set here are
// only starting values. The click handlers hold the screen by reference, and their connections are
// kept in the screen's own m_connections.
MPGameSetup& MPGameSetup::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Game Setup", "", true);
    eng::Transform& root = rect.GetTransform();
    MPGameSetup& screen = rect.GetEntity().Add<MPGameSetup>();
    screen.rectTransform = &rect;
    screen.gamesInProgressBar = &MultiplayerMenuGamesInProgress::Build(root);
    screen.header = &AddLabel(root, "Header", "", 24, { 0.06f, 0.91f }, { 0.94f, 0.96f }, MenuLook::kTitle);
    screen.subheader = &AddLabel(root, "Subheader", "", 18, { 0.06f, 0.87f }, { 0.94f, 0.905f }, MenuLook::kText);
    // The title only announces a running campaign, so it stays hidden until UpdateTopTexts finds
    // one.
    screen.header->GetEntity().SetActive(false);
    // Both players side by side under the title: their names stand there, over their choices below.
    screen.topPanelParent = &AddRect(root, "Top Panel", { 0.02f, 0.785f }, { 0.98f, 0.865f });
    screen.topPanel = &LobbyTopPanel::Build(screen.topPanelParent->GetTransform(), screen);

    // This player, on the left.
    screen.localAnimalImage = &AddAnimalImage(root, "Local Animal", { 0.17f, 0.56f }, { 0.33f, 0.78f });
    // Covers the same area as the picture on purpose: showAnimal in RefreshUI fills the label only
    // when the animal has no icon, so the two are not seen together.
    screen.localAnimalName = &AddLabel(root, "Local Animal Name", "", 24, { 0.17f, 0.56f }, { 0.33f, 0.78f });
    screen.animalToggleLeft = &AddButton(root, "Previous Animal", "<", { 0.12f, 0.67f }, { 48, 48 });
    screen.animalToggleRight = &AddButton(root, "Next Animal", ">", { 0.38f, 0.67f }, { 48, 48 });
    screen.localDifficultyLabel
        = &AddLabel(root, "Difficulty Label", "", 18, { 0.06f, 0.49f }, { 0.44f, 0.54f }, MenuLook::kText);
    screen.localDifficultyText
        = &AddLabel(root, "Local Difficulty", "", 24, { 0.15f, 0.42f }, { 0.35f, 0.49f }, MenuLook::kTitle);
    screen.difficultyToggleLeft = &AddButton(root, "Previous Difficulty", "<", { 0.12f, 0.455f }, { 44, 44 });
    screen.difficultyToggleRight = &AddButton(root, "Next Difficulty", ">", { 0.38f, 0.455f }, { 44, 44 });
    screen.opNameInfoText = &AddLabel(root, "Name Info", "", 18, { 0.06f, 0.34f }, { 0.44f, 0.39f });
    eng::UiRect& nameFrame = AddRect(root, "Operation Name", { 0.08f, 0.25f }, { 0.42f, 0.33f });
    screen.operationNameFrame = &nameFrame.GetEntity().Add<eng::PanelGroup>();
    // Co-op: this player's word of the shared name; competitive: both words of the player's own name.
    eng::UiRect& coopNames = AddRect(nameFrame.GetTransform(), "Co-Op Name", { 0.06f, 0 }, { 0.94f, 1 });
    screen.coopNameInputParent = &coopNames;
    screen.operationNameInput
        = &AddTextField(coopNames.GetTransform(), "Name Word", kHopeful, 24, { 0, 0 }, { 0.8f, 1 });
    screen.operationNameRandomButton
        = &AddDiceButton(coopNames.GetTransform(), "Random Word", { 0.9f, 0.5f }, { 44, 44 });
    eng::UiRect& versusNames = AddRect(nameFrame.GetTransform(), "Versus Name", { 0, 0 }, { 1, 1 });
    screen.versusNameInputParent = &versusNames;
    screen.leftOperationNameInput
        = &AddTextField(versusNames.GetTransform(), "Left Name Word", kHopeful, 22, { 0, 0 }, { 0.37f, 1 });
    screen.leftNameRandomButton
        = &AddDiceButton(versusNames.GetTransform(), "Random Left Word", { 0.43f, 0.5f }, { 40, 40 });
    screen.rightOperationNameInput
        = &AddTextField(versusNames.GetTransform(), "Right Name Word", kDawn, 22, { 0.51f, 0 }, { 0.88f, 1 });
    screen.rightNameRandomButton
        = &AddDiceButton(versusNames.GetTransform(), "Random Right Word", { 0.94f, 0.5f }, { 40, 40 });
    // Both name layouts share one frame. Co-op is the starting one, and CoopSetup and
    // CompetitiveSetup switch between them.
    versusNames.GetEntity().SetActive(false);

    // The other player, on the right.
    eng::UiRect& other = AddRect(root, "Opponent", { 0.56f, 0.25f }, { 0.94f, 0.86f });
    // Everything known about the other player hangs under this one parent, so RefreshUI can hide
    // it in one step until their data has arrived.
    screen.opponentContentParent = &other;
    // These anchors are fractions of the opponent's rectangle, chosen so that the picture lines up
    // with the local one: upwards it runs from 0.25 + 0.61 * 0.51 = 0.56 to 0.25 + 0.61 * 0.87 =
    // 0.78 of the screen. Changing the parent's rectangle shifts this picture against the local
    // one.
    screen.opponentAnimalImage
        = &AddAnimalImage(other.GetTransform(), "Opponent Animal", { 0.3f, 0.51f }, { 0.7f, 0.87f });
    screen.opponentAnimalName
        = &AddLabel(other.GetTransform(), "Opponent Animal Name", "", 24, { 0.3f, 0.51f }, { 0.7f, 0.87f });
    screen.opponentDifficultyText
        = &AddLabel(other.GetTransform(), "Opponent Difficulty", "", 24, { 0, 0.28f }, { 1, 0.4f }, MenuLook::kTitle);
    screen.opponentNameText = &AddLabel(other.GetTransform(), "Operation", "", 24, { 0, 0.02f }, { 1, 0.15f });
    // Belongs to the root and not to the opponent's parent, because it has to be visible exactly
    // while that parent is hidden.
    screen.loadingPlayer = &AddLabel(
        root, "Waiting", Locale::Text("Waiting for the other player..."), 24, { 0.56f, 0.5f }, { 0.94f, 0.6f });
    screen.searchTimeText = &AddLabel(root, "Search Time", "", 22, { 0.56f, 0.42f }, { 0.94f, 0.5f });
    screen.inviteButton = &AddButton(root, "Invite", Locale::Text("Invite a Friend"), { 0.75f, 0.34f }, { 260, 52 });
    screen.inviteDescription = &AddLabel(root, "Invite Description",
        Locale::Text("Invite a friend from your friends list to play with you."), 18, { 0.56f, 0.22f },
        { 0.94f, 0.29f });

    // Navigation.
    screen.cancelButton = &AddButton(root, "Cancel", Locale::Text("Cancel"), { 0.14f, 0.08f }, { 220, 56 });
    // Takes the same spot as Cancel. RefreshUI shows Cancel while the player is alone and this
    // button once the pair is complete, so the two never compete for a click.
    screen.mainMenuButton = &AddButton(root, "Main Menu", Locale::Text("Main Menu"), { 0.14f, 0.08f }, { 220, 56 });
    screen.mainMenuButton->GetEntity().SetActive(false);
    // The match's speed is locked above the pause: the players know it before they start.
    screen.matchRuleText = &AddLabel(root, "Match Rule",
        Locale::Text("The game never pauses - even when you are on a different screen. So don't leave Decisions for "
                     "too long or they will be automatically resolved."),
        16, { 0.26f, 0.02f }, { 0.74f, 0.12f });
    screen.nextButton = &AddButton(root, "Next", Locale::Text("Next"), { 0.86f, 0.08f }, { 220, 56 });
    // The pair's campaign: its stage bar, and under it the buttons that pause, resume and reset it.
    screen.coopProgressParent = &AddRect(root, "Co-Op Progress", { 0.3f, 0.185f }, { 0.7f, 0.235f });
    screen.trashButton = &AddButton(root, "Reset Campaign", Locale::Text("Reset"), { 0.39f, 0.14f }, { 150, 40 });
    screen.pauseButton = &AddButton(root, "Pause Campaign", Locale::Text("Pause"), { 0.61f, 0.14f }, { 150, 40 });
    screen.activateButton = &AddButton(root, "Resume Campaign", Locale::Text("Resume"), { 0.5f, 0.14f }, { 150, 40 });
    // No campaign is known at build time; OnCampaignUpdate turns these on when there is one to
    // pause, resume or reset.
    for (eng::Button* button : { screen.trashButton.Get(), screen.pauseButton.Get(), screen.activateButton.Get() })
        button->GetEntity().SetActive(false);
    screen.coopProgressParent->GetEntity().SetActive(false);
    screen.coopBar = &CoopBar::Build(screen.coopProgressParent->GetTransform());
    screen.playerPin = &MultiplayerPin::Build(screen.nextButton->GetTransform(), nullptr);
    // Both pins hang on the Next button, this player's at its upper left corner and the other
    // player's at its upper right, so each vote is read by its side.
    screen.playerPin->GetEntity().Get<eng::UiRect>()->SetAnchors({ 0, 1 }, { 0, 1 });
    screen.opponentPin = &MultiplayerPin::Build(screen.nextButton->GetTransform(), nullptr);
    screen.opponentPin->GetEntity().Get<eng::UiRect>()->SetAnchors({ 1, 1 }, { 1, 1 });

    auto& connections = screen.m_connections;
    connections.push_back(screen.animalToggleLeft->onClick.Connect([&screen] { screen.PreviousAnimal(); }));
    connections.push_back(screen.animalToggleRight->onClick.Connect([&screen] { screen.NextAnimal(); }));
    connections.push_back(screen.difficultyToggleLeft->onClick.Connect([&screen] { screen.PreviousDifficulty(); }));
    connections.push_back(screen.difficultyToggleRight->onClick.Connect([&screen] { screen.NextDifficulty(); }));
    connections.push_back(screen.operationNameInput->onValueChanged.Connect(
        [&screen](const std::string& text) { screen.GoNameChange(text); }));
    connections.push_back(screen.operationNameInput->onEndEdit.Connect(
        [&screen](const std::string& text) { screen.GoNameChangeEnd(text); }));
    connections.push_back(screen.operationNameRandomButton->onClick.Connect([&screen] { screen.GoRandomName(); }));
    connections.push_back(screen.leftOperationNameInput->onValueChanged.Connect(
        [&screen](const std::string& text) { screen.GoNameChangeLeft(text); }));
    connections.push_back(screen.leftOperationNameInput->onEndEdit.Connect(
        [&screen](const std::string& text) { screen.GoLeftNameChangeEnd(text); }));
    connections.push_back(screen.leftNameRandomButton->onClick.Connect([&screen] { screen.GoRandomNameLeft(); }));
    connections.push_back(screen.rightOperationNameInput->onValueChanged.Connect(
        [&screen](const std::string& text) { screen.GoNameChangeRight(text); }));
    connections.push_back(screen.rightOperationNameInput->onEndEdit.Connect(
        [&screen](const std::string& text) { screen.GoRightNameChangeEnd(text); }));
    connections.push_back(screen.rightNameRandomButton->onClick.Connect([&screen] { screen.GoRandomNameRight(); }));
    connections.push_back(screen.inviteButton->onClick.Connect([&screen] { screen.OnButtonInvitePressed(); }));
    connections.push_back(screen.cancelButton->onClick.Connect([&screen] { screen.CancelSearch(); }));
    connections.push_back(screen.mainMenuButton->onClick.Connect([&screen] { screen.OnBack(); }));
    connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.VoteNext(); }));
    connections.push_back(screen.pauseButton->onClick.Connect([&screen] { screen.PauseCampaign(); }));
    connections.push_back(screen.activateButton->onClick.Connect([&screen] { screen.ActivateCampaign(); }));
    connections.push_back(screen.trashButton->onClick.Connect([&screen] { screen.ResetCampaign(); }));

    // The names registered here are what the other player's copy of the screen calls through
    // SendImmediateMethod. They must match the strings in VoteNext and ReceiveNextVote letter for
    // letter, on both machines.
    screen.m_members->Method<bool>(
        "ReceiveNextVote", std::function<void(bool)>([&screen](bool vote) { screen.ReceiveNextVote(vote); }));
    screen.m_members->Method<>("GoNext", std::function<void()>([&screen] { screen.GoNext(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Co-op is the default: without launch data, or without multiplayer metadata in it, the screen
// behaves as a co-op lobby.
bool MPGameSetup::IsCoop() const
{
    const LaunchData* launch = Launch();
    return !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
}

// Exactly two players, as the lobby phase lists them. This is what unlocks Next, swaps Cancel for
// Main Menu and allows a guest to edit the name.
bool MPGameSetup::Paired() const
{
    return players().size() == 2;
}

// Runs from Initialise and again on each co-op refresh. It takes the difficulty from the settings
// each time, so currentDifficultyIndex is only a working copy that has to be stored before the
// next redraw.
void MPGameSetup::CoopSetup()
{
    if (DoruvMultiplayerController* phase = multiplayer()) phase->ApplyStoredDifficulty();
    currentDifficultyIndex = settings().multiplayerDifficulty;
    if (coopNameInputParent) coopNameInputParent->GetEntity().SetActive(true);
    if (versusNameInputParent) versusNameInputParent->GetEntity().SetActive(false);
    for (eng::Button* arrow : { difficultyToggleLeft.Get(), difficultyToggleRight.Get() })
        if (arrow) arrow->GetEntity().SetActive(true);
}

// Settles difficulty and tier before anything is drawn. In a private game both are the player's
// own stored choice; in a public one they follow from the skill rank, which is why the arrows are
// hidden there. The result is copied into the local player's details along with its row in the
// tier table.
void MPGameSetup::CompetitiveSetup(bool isPrivate)
{
    int32_t difficulty = 0;
    if (isPrivate) {
        // The stored values are held to the valid range because TierRow turns them into an index
        // into the tier table, which RefreshCompetitive reads without a further check. A stored
        // tier of -1, for example, becomes 0.
        difficulty = std::clamp(settings().versusDifficulty, 0, static_cast<int32_t>(Difficulty::MegaBrutal));
        m_tier = std::clamp(settings().versusRankedTier, 0, kHighestPrivateTier);
    } else {
        const VersusManager::TierBundle skill = VersusManager::GetTierForRank(settings().versus_rank);
        difficulty = skill.difficulty;
        m_tier = skill.tier;
    }
    currentDifficultyIndex = difficulty;
    if (DoruvMultiplayerController* phase = multiplayer()) {
        phase->localPlayerDetails.difficulty = difficulty;
        phase->localPlayerDetails.tier = m_tier;
        phase->localPlayerDetails.tierBundle = TierRow(difficulty, m_tier);
    }
    for (eng::Button* arrow : { difficultyToggleLeft.Get(), difficultyToggleRight.Get() })
        if (arrow) arrow->GetEntity().SetActive(isPrivate);
    if (coopNameInputParent) coopNameInputParent->GetEntity().SetActive(false);
    if (versusNameInputParent) versusNameInputParent->GetEntity().SetActive(true);
}

// Without a lobby manager the answer is false, so a competitive game then takes its difficulty
// from the rank.
bool MPGameSetup::IsPrivateLobby() const
{
    // A quick match's search has no lobby of its own yet, whatever type the manager keeps meanwhile.
    const SteamLobbyManager* manager = lobby();
    const SteamNetworkManager* transport = network();
    const bool searching = transport && transport->networkState() == State::SearchingForLobby;
    return manager && manager->isFriendsOnly() && !searching;
}

// Prepares the screen for a new game, private or public, and opens the lobby itself where the
// player is the first in a private one. A public search only starts its clock here.
void MPGameSetup::Initialise(bool isPrivateGame)
{
    DoruvMultiplayerController* phase = multiplayer();
    SteamLobbyManager* manager = lobby();
    if (IsCoop())
        CoopSetup();
    else
        CompetitiveSetup(isPrivateGame);
    // The invitation is offered only while a private game still lacks its second player and
    // nothing has been received from one. RefreshUI can hide it later but does not bring it back,
    // so this is where it is shown again.
    const bool showInvite = isPrivateGame && players().size() < 2 && !(phase && phase->receivedData);
    if (inviteButton) inviteButton->GetEntity().SetActive(showInvite);
    if (inviteDescription) inviteDescription->GetEntity().SetActive(showInvite);
    if (isPrivateGame || players().size() > 1) {
        // An empty start time is the signal to OnFrame that no search is being timed.
        searchCountdownStartTime.reset();
        if (searchTimeText) searchTimeText->SetText("");
    } else {
        // Real seconds, so the waiting time shown does not depend on the speed of the game.
        searchCountdownStartTime = eng::Engine::CurrentClock().RealSeconds();
    }
    // The waiting notice and the invitation fill the same half of the screen, so one is shown in
    // place of the other.
    if (loadingPlayer) loadingPlayer->GetEntity().SetActive(!showInvite);
    // A player who joined a friend's lobby already counts two players and must not open another.
    // Only the one who is alone hosts, with the mode stored in the lobby's record.
    if (isPrivateGame && players().size() <= 1 && manager) {
        auto record = std::make_unique<VeskoLobbyData>();
        record->gameMode = IsCoop() ? SteamLobbyData::NetworkGameMode::coop : SteamLobbyData::NetworkGameMode::versus;
        manager->Host(std::move(record));
    }
}

// Connects the screen to the current lobby phase and campaign each time it is shown, then fills
// it. The listeners are in place before ReinitialiseScreen, because that raises
// onOperationNameChange itself when it draws a new name.
void MPGameSetup::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    PacketReceivingMenuScreen::OnWillBecomeVisible(previous, forward);
    if (DoruvMultiplayerController* phase = multiplayer()) {
        // Dropped before listening again: otherwise a second showing would leave two subscriptions
        // on each event, and one change would redraw the screen twice.
        m_phaseListeners.clear();
        // The host's first map and governor picks complete what the guest must hear before it may go on: without
        // a refresh then, the guest's next button would stay disabled until some other change.
        for (LobbyEvent<>* event : { &phase->animalChange, &phase->difficultyChange, &phase->onOperationNameChange,
                 &phase->onRankingChange, &phase->onMapSelectionChange, &phase->onGovernorSelectionChange })
            m_phaseListeners.push_back(event->Listen([this] { RefreshUI(); }));
        // The pins were built before a phase was at hand, so they receive the current one on each
        // showing.
        playerPin->multiplayerController = phase;
        opponentPin->multiplayerController = phase;
    }
    ListenToCampaign();
    ReinitialiseScreen(forward);
}

void MPGameSetup::ReinitialiseScreen(bool forward)
{
    // Only a forward visit starts a new vote. Coming back from the advisors keeps the votes and
    // their pins as they were.
    if (forward) {
        ClearVotes();
        if (playerPin) playerPin->Hide();
        if (opponentPin) opponentPin->Hide();
    }
    // OnNext sets this when the screen is left for the maps, so it has to be taken back on each
    // return.
    ignoredByBackButton = false;
    currentAnimalIndex = settings().multiplayerAnimal;
    if (IsCoop())
        currentDifficultyIndex = settings().multiplayerDifficulty;
    else if (IsPrivateLobby())
        currentDifficultyIndex = settings().versusDifficulty;
    else
        currentDifficultyIndex = VersusManager::GetTierForRank(settings().versus_rank).difficulty;
    if (gamesInProgressBar) gamesInProgressBar->UpdateTitleSetup(IsCoop());
    DoruvMultiplayerController* phase = multiplayer();
    if (phase) phase->FillMissingNameWords();
    const DoRUV* root = doRUV.Get();
    // A player without a competitive name gets both words drawn at once, so the halves are stored
    // as a pair. Both word lists must have entries before anything is drawn; if one is empty the
    // settings stay untouched.
    if (settings().versusOpNameLeft.empty() && root && !root->leftWords.empty() && !root->rightWords.empty()) {
        settings().versusOpNameLeft = korvun::engine::RandomExtensions::Random(root->leftWords);
        settings().versusOpNameRight = korvun::engine::RandomExtensions::Random(root->rightWords);
        SaveSettings();
        if (phase) {
            phase->localPlayerDetails.operationName = VersusName();
            phase->onOperationNameChange.Raise();
        }
    }
    // While the player is alone, both words of the shared name come from this player's settings.
    // Once paired, one of them belongs to the other player, and copying the settings again would
    // overwrite it.
    if (phase && players().size() <= 1) {
        phase->operationLeftName = settings().multiplayerNameLeft;
        phase->operationRightName = settings().multiplayerNameRight;
        phase->localPlayerDetails.operationName = VersusName();
    }
    // Written without notifying, as the text is only shown here and is no edit by the player.
    // RefreshUI below fills the field again from the current host role unless the player is typing
    // in it.
    if (operationNameInput && phase)
        operationNameInput->SetTextWithoutNotify(leftName ? phase->operationLeftName : phase->operationRightName);
    if (DoRUV3d* menus = mainMenu.Get()) menus->ShowChatWindow(true);
    RefreshUI();
    RegisterBack();
}

// Redraws everything from the settings, the lobby phase and the network state, and may be called
// at any time, also while a part of these is absent. It runs on each change the phase reports, so
// it must not disturb a field that is being edited.
void MPGameSetup::RefreshUI()
{
    DoruvMultiplayerController* phase = multiplayer();
    const bool paired = Paired();
    if (paired) {
        if (inviteButton) inviteButton->GetEntity().SetActive(false);
        if (inviteDescription) inviteDescription->GetEntity().SetActive(false);
    }
    // Where the data lacks the animal's picture its name stands in.
    auto showAnimal = [](eng::Image& image, eng::Label* name, const Animal& animal) {
        image.SetEnabled(animal.HasIcon());
        image.sprite = animal.HasIcon() ? animal.LoadSprite() : nullptr;
        if (name) name->SetText(animal.HasIcon() ? std::string() : Locale::Text(animal.Name()));
    };
    if (localAnimalImage)
        showAnimal(*localAnimalImage, localAnimalName.Get(), Animal::FindByIdent(settings().multiplayerAnimal));
    if (opponentAnimalImage) {
        // Until the other player's animal is known the default one takes its place.
        const Animal* other = phase && phase->opponentAnimal ? phase->opponentAnimal : &Animal::defaultAnimal();
        showAnimal(*opponentAnimalImage, opponentAnimalName.Get(), *other);
        // In a competitive game the opponent's picture is mirrored by a negative width, so that it
        // faces the other way; in co-op it keeps its direction.
        opponentAnimalImage->GetTransform().SetLocalScale({ IsCoop() ? 1.0f : -1.0f, 1.0f, 1.0f });
    }
    if (opNameInfoText) {
        opNameInfoText->SetEnabled(paired);
        opNameInfoText->SetText(Locale::Text("Select Operation Name"));
    }
    if (localDifficultyLabel) localDifficultyLabel->SetText(Locale::Text("Select your Difficulty"));
    const bool hosting = phase && phase->IsLocalHost();
    // The host may choose a name while waiting for a partner. Anyone else has to be paired first,
    // and until then sees the name frame faded to 0.4.
    const bool mayEdit = paired || hosting;
    if (operationNameFrame) operationNameFrame->alpha = mayEdit ? 1.0f : 0.4f;
    if (IsCoop()) {
        CoopSetup();
        if (localDifficultyText) localDifficultyText->SetText(Difficulty::ByName(settings().multiplayerDifficulty));
        if (opponentDifficultyText && phase)
            opponentDifficultyText->SetText(Difficulty::ByName(phase->opponentPlayerDetails.difficulty));
        if (operationNameInput) {
            operationNameInput->interactable = mayEdit;
            // A field with the focus is left alone, as a refresh caused by the other player would
            // otherwise replace a half-typed word.
            if (!operationNameInput->isFocused() && phase)
                operationNameInput->SetTextWithoutNotify(
                    hosting ? phase->operationLeftName : phase->operationRightName);
        }
        if (operationNameRandomButton) operationNameRandomButton->interactable = mayEdit;
        // The host owns the left word of the shared name and the guest the right one. GoRandomName
        // and LockInName rely on this flag to pick the word list and the setting.
        leftName = hosting;
        if (opponentNameText && phase) opponentNameText->SetText(phase->CoopOperationName());
    } else {
        RefreshCompetitive(mayEdit);
    }
    UpdateTopTexts();
    if (topPanel) {
        topPanel->staffScreen = advisorsScreen.Get();
        topPanel->Init(IsCoop());
    }
    OnCampaignUpdate();
    ShowPairProgress();
    if (cancelButton) {
        cancelButton->GetEntity().SetActive(!paired);
        cancelButton->interactable = !paired;
    }
    if (mainMenuButton) mainMenuButton->GetEntity().SetActive(paired);
    // A pair alone is not enough: the phase must also report that everything needed has arrived,
    // or a player could vote before the other side's choices are known.
    if (nextButton) nextButton->interactable = paired && phase && phase->IsFullyLoaded();
    if (gamesInProgressBar) gamesInProgressBar->UpdateTitleSetup(IsCoop());

    const SteamNetworkManager* transport = network();
    const State state = transport ? transport->networkState() : State::Disconnected;
    // In these four states there is no partner to show yet, so the opponent's side stays hidden
    // whatever the phase still holds from before.
    const bool waiting = state == State::CreatingLobby || state == State::JoiningLobby
        || state == State::SearchingForLobby || state == State::WaitingForPlayers;
    const bool inviteShown = inviteButton && inviteButton->GetEntity().ActiveSelf();
    SteamLobbyManager* manager = lobby();
    if (waiting) {
        if (!inviteShown && manager && !manager->isFriendsOnly() && loadingPlayer)
            loadingPlayer->GetEntity().SetActive(true);
        if (opponentContentParent) opponentContentParent->GetEntity().SetActive(false);
    } else {
        const bool heard = phase && phase->receivedData;
        // Connected but nothing heard yet still counts as waiting; the opponent's side appears
        // with the first data received.
        if (loadingPlayer) loadingPlayer->GetEntity().SetActive(!heard && !inviteShown);
        if (opponentContentParent) opponentContentParent->GetEntity().SetActive(heard);
    }
    // When both players hold the same animal, the phase may name another one for this side.
    // LockInAnimal raises animalChange, which this screen answers with a further RefreshUI, so the
    // chain ends only when no clash is reported. It stands last so that nothing below it draws the
    // old animal over the new one.
    if (const std::optional<int32_t> apart = phase ? phase->AnimalOutOfClash(currentAnimalIndex) : std::nullopt) {
        currentAnimalIndex = *apart;
        LockInAnimal();
    }
}

// Keeps the search clock running while a public search is alone. It stops for a friends-only
// lobby, when a second player is connected, or when Initialise set no start time.
void MPGameSetup::OnFrame()
{
    PacketReceivingMenuScreen::OnFrame();
    if (!searchTimeText) return;
    SteamLobbyManager* manager = lobby();
    if (!searchCountdownStartTime
        || (manager && (manager->connectedPlayers().size() > 1 || manager->isFriendsOnly()))) {
        // The check spares the label a new text on each frame once it is empty.
        if (!searchTimeText->Text().empty()) searchTimeText->SetText("");
        return;
    }
    // Whole seconds, never below zero. After 75.4 seconds elapsed is 75, shown as "01:15"; the
    // minutes simply go on counting past 59, so an hour reads "60:00".
    const auto elapsed
        = static_cast<long long>(std::max(0.0, eng::Engine::CurrentClock().RealSeconds() - *searchCountdownStartTime));
    char text[32];
    std::snprintf(
        text, sizeof text, "%02lld:%02lld", static_cast<long long>(elapsed / 60), static_cast<long long>(elapsed % 60));
    searchTimeText->SetText(text);
}

void MPGameSetup::NextAnimal()
{
    DoruvMultiplayerController* phase = multiplayer();
    // The opponent's animal goes in beside the current one, with -1 standing for no opponent when
    // there is no lobby phase.
    currentAnimalIndex = Animal::NextIdent(currentAnimalIndex, phase ? phase->opponentPlayerDetails.animalIndex : -1);
    LockInAnimal();
}

void MPGameSetup::PreviousAnimal()
{
    DoruvMultiplayerController* phase = multiplayer();
    currentAnimalIndex
        = Animal::PreviousIdent(currentAnimalIndex, phase ? phase->opponentPlayerDetails.animalIndex : -1);
    LockInAnimal();
}

// The settings are written before the event is raised, because the refresh it triggers reads the
// local animal from there. In the other order the old picture would be drawn.
void MPGameSetup::LockInAnimal()
{
    settings().multiplayerAnimal = currentAnimalIndex;
    SaveSettings();
    if (DoruvMultiplayerController* phase = multiplayer()) {
        phase->SendOpponentMyAnimal();
        phase->animalChange.Raise();
    }
}

// Co-op has a plain circle of difficulties: after MegaBrutal comes 0. Competitive climbs a ladder
// with tiers inside each difficulty: from difficulty 1 at its highest tier the next step is
// difficulty 2, tier 0. At the very top nothing changes.
void MPGameSetup::NextDifficulty()
{
    if (IsCoop()) {
        currentDifficultyIndex = currentDifficultyIndex >= Difficulty::MegaBrutal ? 0 : currentDifficultyIndex + 1;
    } else if (m_tier < kHighestPrivateTier) {
        ++m_tier;
    } else if (currentDifficultyIndex < Difficulty::MegaBrutal) {
        ++currentDifficultyIndex;
        m_tier = 0;
    }
    LockInDifficulty();
}

// The mirror of NextDifficulty: co-op goes from 0 round to MegaBrutal, while competitive steps
// down from difficulty 2, tier 0 to difficulty 1 at its highest tier and stays put at the very
// bottom.
void MPGameSetup::PreviousDifficulty()
{
    if (IsCoop()) {
        currentDifficultyIndex = currentDifficultyIndex <= 0 ? Difficulty::MegaBrutal : currentDifficultyIndex - 1;
    } else if (m_tier > 0) {
        --m_tier;
    } else if (currentDifficultyIndex > 0) {
        --currentDifficultyIndex;
        m_tier = kHighestPrivateTier;
    }
    LockInDifficulty();
}

// With a lobby phase the choice is handed to it; without one it goes straight to the settings of
// the mode. Co-op has no tiers and passes 0.
void MPGameSetup::LockInDifficulty()
{
    const bool coop = IsCoop();
    DoruvMultiplayerController* phase = multiplayer();
    if (phase) {
        phase->LockInDifficulty(currentDifficultyIndex, coop ? 0 : m_tier);
        if (!coop) phase->localPlayerDetails.tierBundle = TierRow(currentDifficultyIndex, m_tier);
    } else if (coop) {
        settings().multiplayerDifficulty = currentDifficultyIndex;
        SaveSettings();
    } else {
        settings().versusDifficulty = currentDifficultyIndex;
        settings().versusRankedTier = m_tier;
        SaveSettings();
    }
    // For a private game this refresh reads difficulty and tier back from the settings through
    // CompetitiveSetup, so it may only follow once the choice has been locked in.
    if (!coop) RefreshUI();
}

void MPGameSetup::GoNameChange(const std::string& text)
{
    CleanAsTyped(operationNameInput.Get(), text);
}

// Runs when the player leaves the co-op field. A word that is empty after cleaning is replaced by
// the fallback of this player's side, so LockInName does not store an empty word from an edit.
void MPGameSetup::GoNameChangeEnd(const std::string& text)
{
    std::string clean = VeskoUtils::SanitizeOperationName(text, true);
    if (clean.empty()) clean = leftName ? kHopeful : kDawn;
    if (operationNameInput) operationNameInput->SetTextWithoutNotify(clean);
    LockInName();
}

void MPGameSetup::GoRandomName()
{
    if (PutRandomWord(operationNameInput.Get(), leftName)) LockInName();
}

// Returns false when there is no field, no word list or an empty one. The callers lock the name in
// only on true, as they read the word back from the field and would otherwise send the old one
// again.
bool MPGameSetup::PutRandomWord(eng::TextField* field, bool left) const
{
    const DoRUV* root = doRUV.Get();
    if (!root || !field) return false;
    const auto& words = left ? root->leftWords : root->rightWords;
    if (words.empty()) return false;
    field->SetTextWithoutNotify(korvun::engine::RandomExtensions::Random(words));
    return true;
}

// Takes the word from the field, not from a parameter, so the callers must put the final text
// there first. Only this player's half is stored and sent, as the other half is the partner's.
void MPGameSetup::LockInName()
{
    if (!operationNameInput) return;
    const std::string word = operationNameInput->text();
    (leftName ? settings().multiplayerNameLeft : settings().multiplayerNameRight) = word;
    SaveSettings();
    if (DoruvMultiplayerController* phase = multiplayer()) {
        phase->SendOpponentMyOpName(leftName, word);
        phase->onOperationNameChange.Raise();
    }
}

// Built from the settings and not from the fields, so LockInVersusName has to store both words
// before it asks for the name.
std::string MPGameSetup::VersusName() const
{
    return settings().versusOpNameLeft + " " + settings().versusOpNameRight;
}

void MPGameSetup::GoNameChangeLeft(const std::string& text)
{
    CleanAsTyped(leftOperationNameInput.Get(), text);
}

void MPGameSetup::GoNameChangeRight(const std::string& text)
{
    CleanAsTyped(rightOperationNameInput.Get(), text);
}

// Runs on each change of a name field. The cleaned text is written only when it differs and
// without notifying, so the correction does not come back here as another change.
void MPGameSetup::CleanAsTyped(eng::TextField* field, const std::string& text)
{
    const std::string clean = VeskoUtils::SanitizeOperationName(text, true);
    if (clean != text && field) field->SetTextWithoutNotify(clean);
}

void MPGameSetup::GoLeftNameChangeEnd(const std::string& text)
{
    EndVersusNameEdit(leftOperationNameInput.Get(), text, kHopeful);
}

void MPGameSetup::GoRightNameChangeEnd(const std::string& text)
{
    EndVersusNameEdit(rightOperationNameInput.Get(), text, kDawn);
}

// Both competitive fields end their edit here, each with its own fallback, and the whole name is
// then locked in even though only one half changed.
void MPGameSetup::EndVersusNameEdit(eng::TextField* field, const std::string& text, const char* fallback)
{
    std::string clean = VeskoUtils::SanitizeOperationName(text, true);
    if (clean.empty()) clean = fallback;
    if (field) field->SetTextWithoutNotify(clean);
    LockInVersusName();
}

void MPGameSetup::GoRandomNameLeft()
{
    if (PutRandomWord(leftOperationNameInput.Get(), true)) LockInVersusName();
}

void MPGameSetup::GoRandomNameRight()
{
    if (PutRandomWord(rightOperationNameInput.Get(), false)) LockInVersusName();
}

// The name is sent as one text of two words, so both fields must exist; with one missing nothing
// is stored at all.
void MPGameSetup::LockInVersusName()
{
    if (!leftOperationNameInput || !rightOperationNameInput) return;
    settings().versusOpNameLeft = leftOperationNameInput->text();
    settings().versusOpNameRight = rightOperationNameInput->text();
    SaveSettings();
    if (DoruvMultiplayerController* phase = multiplayer()) {
        phase->localPlayerDetails.operationName = VersusName();
        phase->SendOpponentMyOpName(phase->localPlayerDetails.operationName);
        phase->onOperationNameChange.Raise();
    }
}

// The competitive part of RefreshUI. In a private game both players show the difficulty they
// chose, in a public one the difficulty that belongs to each player's rank.
void MPGameSetup::RefreshCompetitive(bool mayEdit)
{
    const DoruvMultiplayerController* phase = multiplayer();
    const bool isPrivate = IsPrivateLobby();
    // Must come before the table lookup: it sets currentDifficultyIndex and m_tier, which select
    // the row.
    CompetitiveSetup(isPrivate);
    const VersusManager::TierBundle& local
        = VersusManager::Table()[static_cast<size_t>(TierRow(currentDifficultyIndex, m_tier))];
    if (localDifficultyLabel && !isPrivate) localDifficultyLabel->SetText(Locale::Text("Difficulty"));
    if (localDifficultyText)
        localDifficultyText->SetText(
            isPrivate ? local.GetIdent() : VersusManager::GetTierForRank(settings().versus_rank).GetIdent());
    if (opponentDifficultyText && phase) {
        const auto& other = phase->opponentPlayerDetails;
        // The opponent's difficulty and tier come from the other player's details, so they are
        // brought into range before they select a tier. This player's own values went through the
        // same limits in CompetitiveSetup.
        opponentDifficultyText->SetText(isPrivate
                ? VersusManager::GetTier(std::clamp(other.difficulty, 0, static_cast<int32_t>(Difficulty::MegaBrutal)),
                    std::clamp(other.tier, 0, kHighestPrivateTier))
                      .GetIdent()
                : VersusManager::GetTierForRank(other.versusRank).GetIdent());
    }
    const std::pair<eng::TextField*, const std::string*> fields[] {
        { leftOperationNameInput.Get(), &settings().versusOpNameLeft },
        { rightOperationNameInput.Get(), &settings().versusOpNameRight },
    };
    for (const auto& [field, word] : fields) {
        if (!field) continue;
        field->interactable = mayEdit;
        if (!field->isFocused()) field->SetTextWithoutNotify(*word);
    }
    for (eng::Button* dice : { leftNameRandomButton.Get(), rightNameRandomButton.Get() })
        if (dice) dice->interactable = mayEdit;
    // At either end of the ladder the arrow that would lead further is disabled, matching the
    // steps of NextDifficulty and PreviousDifficulty that change nothing there.
    if (difficultyToggleLeft) difficultyToggleLeft->interactable = !local.IsLowestPrivateTier();
    if (difficultyToggleRight) difficultyToggleRight->interactable = !local.IsHighestPrivateTier();
    if (opponentNameText && phase) opponentNameText->SetText(phase->opponentPlayerDetails.operationName);
}

// Gives null when there is no phase, when it has no campaign manager, or when the manager is of
// another kind. Callers have to test the result.
CoopCampaignManager* MPGameSetup::Campaign() const
{
    DoruvMultiplayerController* phase = multiplayer();
    return phase ? dynamic_cast<CoopCampaignManager*>(phase->campaignManager.get()) : nullptr;
}

// Also the answer to each of the campaign's events. Reset and Pause need a running campaign, while
// Resume follows its own condition and can be offered when none is running.
void MPGameSetup::OnCampaignUpdate()
{
    const CoopCampaignManager* campaign = IsCoop() ? Campaign() : nullptr;
    const bool active = campaign && campaign->isCampaign();
    for (eng::Button* button : { trashButton.Get(), pauseButton.Get() })
        if (button) button->GetEntity().SetActive(active);
    if (activateButton) activateButton->GetEntity().SetActive(campaign && campaign->isActivateAvailable());
    // The stage bar itself is drawn over this frame by the lobby's panel, from the campaign's progress.
    if (coopProgressParent) coopProgressParent->GetEntity().SetActive(active);
    UpdateTopTexts();
    ShowPairProgress();
}

void MPGameSetup::UpdateTopTexts()
{
    const CoopCampaignManager* campaign = IsCoop() ? Campaign() : nullptr;
    const bool active = campaign && campaign->isCampaign();
    if (header) {
        header->GetEntity().SetActive(active);
        // Stages are counted from 1 for the player: with no win yet the title says stage 1, after
        // two wins stage 3.
        if (active) header->SetText(Locale::Text("CO-OP CAMPAIGN ACTIVE: STAGE {0}", campaign->winCount() + 1));
    }
    if (!subheader) return;
    // The public competitive game comes first, as it alone gives the player no say over the
    // difficulty. The campaign text can only follow in co-op, because no campaign is looked up
    // otherwise.
    if (!IsCoop() && !IsPrivateLobby())
        subheader->SetText(Locale::Text(
            "Choose your Operation's icon and name here. Difficulty is set automatically based on your Skill."));
    else if (active)
        subheader->SetText(Locale::Text("Can you stabilise the whole country together - region by region?"));
    else
        subheader->SetText(Locale::Text("Choose your Operation's icon, name and difficulty here."));
}

void MPGameSetup::PauseCampaign()
{
    // The second argument carries the new state: true pauses here, and ActivateCampaign passes
    // false to resume.
    if (CoopCampaignManager* campaign = Campaign()) campaign->ChangePauseCampaign(true, true);
}

void MPGameSetup::ActivateCampaign()
{
    if (CoopCampaignManager* campaign = Campaign()) campaign->ChangePauseCampaign(true, false);
}

void MPGameSetup::ResetCampaign()
{
    if (CoopCampaignManager* campaign = Campaign()) campaign->ShowResetPopup();
}

// The bar needs a pair, a running co-op campaign and at least one win. In a campaign's first stage
// winCount is 0, so the bar stays hidden although OnCampaignUpdate already shows its frame.
void MPGameSetup::ShowPairProgress()
{
    CoopBar* bar = coopBar.Get();
    if (!bar) return;
    // One source: the pair's campaign as the lobby phase keeps it, the stage it shows blinking.
    const DoruvMultiplayerController* phase = multiplayer();
    const CoopCampaignProgress* progress = phase ? CoopCampaignProgress::Of(*phase) : nullptr;
    if (IsCoop() && Paired() && progress && progress->isCampaign() && progress->winCount() > 0)
        bar->PopulateAndShow(progress->stageDifficulties(), progress->winCount());
    else
        bar->Hide();
}

int32_t MPGameSetup::TierRow(int32_t difficulty, int32_t tier)
{
    return VersusManager::RowOf(difficulty, tier);
}

// Resets the two flags only. The pins are drawn by VoteNext and ReceiveNextVote, and
// ReinitialiseScreen hides them on a forward visit.
void MPGameSetup::ClearVotes()
{
    playerVotedNext = false;
    opponentVotedNext = false;
}

// Next is a switch: a second press takes the vote back, and the other side is told either way.
// Nothing moves on from here, even when this vote completes the pair; the player who receives it
// does that in ReceiveNextVote.
void MPGameSetup::VoteNext()
{
    playerVotedNext = !playerVotedNext;
    if (playerPin) {
        if (playerVotedNext)
            playerPin->Show(true);
        else
            playerPin->Hide();
    }
    SendImmediateMethod(Target::Player, "ReceiveNextVote", { playerVotedNext });
}

void MPGameSetup::ReceiveNextVote(bool vote)
{
    opponentVotedNext = vote;
    if (opponentPin) {
        if (vote)
            opponentPin->Show(false);
        else
            opponentPin->Hide();
    }
    // Whoever receives the second vote completes the pair. If A voted first and B follows, A finds
    // both flags set, sends "GoNext" to B and moves on itself. When both votes cross on the way,
    // each side does this, and each then gets a "GoNext" it no longer needs.
    if (playerVotedNext && opponentVotedNext) {
        SendImmediateMethod(Target::Player, "GoNext", {});
        ClearVotes();
        OnNext();
    }
}

// The receiving end of a completed vote. It sends nothing back, so the two sides cannot keep
// calling each other.
void MPGameSetup::GoNext()
{
    ClearVotes();
    OnNext();
}

void MPGameSetup::OnNext()
{
    ignoredByBackButton = true;
    DoRUV3d* root = mainMenu.Get();
    MenuScreen* next = mapSelectScreen.Get();
    if (!root || !next) return;
    MenuScreen* advisors = advisorsScreen.Get();
    // The player may be looking at the advisors when the other one completes the vote. The map
    // screen then takes this screen's place on the stack, instead of being opened over the
    // advisors.
    if (!isOpen && advisors && advisors->isOpen) {
        root->ReplacePreviousScreenOnStack(*next, *this);
        return;
    }
    // A second "GoNext" after both sides completed the pair at once finds this screen left already.
    if (root->Top() == next) return;
    root->GoForwardWithSound(*next);
}

// The way out for a player who is still alone: no question is asked, as no partner is left behind.
// The lobby is closed first, then the menu goes back.
void MPGameSetup::CancelSearch()
{
    if (SteamLobbyManager* manager = lobby()) manager->CloseLobby();
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

// The way out once a pair stands. The actual leaving is handed to the popup as a callback, and
// nothing is closed until the popup calls it; without a popup the player leaves at once.
void MPGameSetup::OnBack()
{
    MultiplayerDisconnectPopup* popup = disconnectPopup.Get();
    auto leave = [this] {
        if (SteamLobbyManager* manager = lobby()) manager->CloseLobby();
        if (DoRUV* root = doRUV.Get()) root->GoBackward();
    };
    if (popup)
        popup->OpenQuitLobby(leave);
    else
        leave();
}

void MPGameSetup::OnButtonInvitePressed()
{
    SteamLobbyManager* manager = lobby();
    DoruvMultiplayerController* phase = multiplayer();
    // Lobby id 0 means there is no lobby to invite anyone to, which can be the case just after
    // Initialise asked for one.
    if (!manager || !phase || manager->currentLobbyID() == 0) return;
    Log::Info("Invite a friend to lobby {0}", std::to_string(manager->currentLobbyID()));
    if (StoreInviteDialog* dialog = inviteDialog.Get()) dialog->Open(*manager);
}

bool MPGameSetup::OnBackButtonPressed(const ButtonEvents::Key&)
{
    if (!isOpen) {
        Log::Error("Multiplayer mode setup is not open but is still trying to process back button events. Ignoring "
                   "event.");
        return false;
    }
    const MultiplayerDisconnectPopup* popup = disconnectPopup.Get();
    // While the quit question is open the key does nothing here, so a second press cannot open it
    // again. Otherwise the way out depends on the pair, just as with the two buttons.
    if (!popup || !popup->isOpen) {
        if (Paired())
            OnBack();
        else
            CancelSearch();
    }
    return true;
}

void MPGameSetup::RegisterBack()
{
    // ReinitialiseScreen runs on each showing, so an earlier registration is removed first;
    // otherwise one press of the key could be handled twice.
    UnregisterBack();
    DoRUV3d* root = mainMenu.Get();
    if (ButtonEvents* keys = root ? root->keys.Get() : nullptr) {
        keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
            ButtonEvents::ButtonCallback::Of(*this, &MPGameSetup::OnBackButtonPressed));
        m_backRegistered = true;
    }
}

void MPGameSetup::UnregisterBack()
{
    // Hiding and destroying the screen both end here, and the flag makes the second call harmless.
    // It is cleared even if the key handler is gone by then.
    if (!m_backRegistered) return;
    DoRUV3d* root = mainMenu.Get();
    if (ButtonEvents* keys = root ? root->keys.Get() : nullptr)
        keys->Remove(ButtonEvents::ButtonCallback::Of(*this, &MPGameSetup::OnBackButtonPressed));
    m_backRegistered = false;
}

void MPGameSetup::ListenToCampaign()
{
    // The campaign may be another one than at the last showing, so old subscriptions go first,
    // also when no campaign is found now.
    m_campaignListeners.clear();
    CoopCampaignManager* campaign = Campaign();
    if (!campaign) return;
    for (LobbyEvent<bool>* event : { &campaign->onCampaignSync, &campaign->onCampaignPauseChange })
        m_campaignListeners.push_back(event->Listen([this](bool) { OnCampaignUpdate(); }));
    m_campaignListeners.push_back(campaign->onCampaignReset.Listen([this] { OnCampaignUpdate(); }));
}

void MPGameSetup::OnDestroyed()
{
    // The lobby phase and the campaign may have gone first: the subscriptions leave only what still stands.
    m_phaseListeners.clear();
    m_campaignListeners.clear();
    UnregisterBack();
    // The listeners and the key callback refer to this screen, so they are released before the
    // base class finishes it off.
    PacketReceivingMenuScreen::OnDestroyed();
}

void MPGameSetup::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    PacketReceivingMenuScreen::OnWillBecomeHidden(next, forward);
    RefreshUI();
    // Has to follow RefreshUI, which calls Init on the same panel; the panel's last instruction
    // must be to stop listening.
    if (topPanel) topPanel->StopListening();
    // A look at the advisors does not withdraw a vote: the screen remains in the stack and the
    // pair can still be completed meanwhile. Leaving for any other screen does.
    if (next != advisorsScreen.Get()) ClearVotes();
    // The chat goes on over the advisors and the maps, the lobby's other screens.
    if (DoRUV3d* menus = mainMenu.Get();
        menus != nullptr && next != advisorsScreen.Get() && next != mapSelectScreen.Get())
        menus->ShowChatWindow(false);
    UnregisterBack();
}

} // namespace korvun::game
