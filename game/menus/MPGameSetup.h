#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class TextField;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class CoopCampaignManager;
class StoreInviteDialog;
class CoopBar;
class LobbyTopPanel;
class MultiplayerDisconnectPopup;
class MultiplayerMenuGamesInProgress;
class MultiplayerPin;

/// The first screen of a two-player lobby on the desktop: both players' avatar animals, difficulties (in a
/// competitive game, tiers) and operation names (co-op: one shared name, each player giving one word; competitive:
/// each player's own two-word name), the wait for the other player, an invitation for a game with a friend, and the
/// two votes to go on to the map and governor screen. Each change is stored and sent.
class MPGameSetup : public PacketReceivingMenuScreen {
    ENG_SCRIPT(MPGameSetup, 0)

public:
    static MPGameSetup& Build(eng::Transform& canvas);

    /// Before the screen opens: a game with a friend (hosting a friends-only lobby when alone) or a quick match.
    void Initialise(bool isPrivateGame);
    void ReinitialiseScreen(bool forward);
    void PreviousAnimal();
    void NextAnimal();
    void PreviousDifficulty();
    void NextDifficulty();
    void GoNameChange(const std::string& text);
    void GoNameChangeEnd(const std::string& text);
    void GoRandomName();
    /// The competitive name's two fields and their dice.
    void GoNameChangeLeft(const std::string& text);
    void GoLeftNameChangeEnd(const std::string& text);
    void GoRandomNameLeft();
    void GoNameChangeRight(const std::string& text);
    void GoRightNameChangeEnd(const std::string& text);
    void GoRandomNameRight();
    void VoteNext();
    void CancelSearch();
    void OnBack();
    void OnButtonInvitePressed();
    bool OnBackButtonPressed(const ButtonEvents::Key& key);
    void RefreshUI() override;
    /// The other player's vote, and the move both make once both voted.
    void ReceiveNextVote(bool vote);
    void GoNext();
    /// Whether the two are in the lobby together.
    bool Paired() const;
    /// The pair's campaign changed (synchronised, paused, resumed or reset): its controls and the top texts.
    void OnCampaignUpdate();
    /// The campaign buttons: pause or resume it on both sides, or ask whether to reset it.
    void PauseCampaign();
    void ActivateCampaign();
    void ResetCampaign();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

    int32_t currentAnimalIndex = 0;
    int32_t currentDifficultyIndex = 1;
    bool leftName = true;
    bool opponentVotedNext = false;
    bool playerVotedNext = false;
    /// When the quick match's search began, in the engine clock's seconds, so the running time it shows follows
    /// the game's frames.
    std::optional<double> searchCountdownStartTime;

    /// Where the lobby's top panel (both players' animals, names and ranks) stands.
    eng::Handle<eng::UiRect> topPanelParent;
    eng::Handle<LobbyTopPanel> topPanel;
    eng::Handle<MultiplayerMenuGamesInProgress> gamesInProgressBar;
    eng::Handle<eng::Image> localAnimalImage;
    eng::Handle<eng::Image> opponentAnimalImage;
    eng::Handle<eng::Label> localAnimalName;
    eng::Handle<eng::Label> opponentAnimalName;
    eng::Handle<eng::Label> localDifficultyLabel;
    eng::Handle<eng::Label> localDifficultyText;
    eng::Handle<eng::Label> opponentDifficultyText;
    eng::Handle<eng::Button> difficultyToggleLeft;
    eng::Handle<eng::Button> difficultyToggleRight;
    eng::Handle<eng::Button> animalToggleLeft;
    eng::Handle<eng::Button> animalToggleRight;
    eng::Handle<eng::TextField> operationNameInput;
    eng::Handle<eng::Button> operationNameRandomButton;
    eng::Handle<eng::Label> opNameInfoText;
    eng::Handle<eng::PanelGroup> operationNameFrame;
    eng::Handle<eng::Label> opponentNameText;
    eng::Handle<MultiplayerDisconnectPopup> disconnectPopup;
    eng::Handle<StoreInviteDialog> inviteDialog;
    eng::Handle<eng::Label> loadingPlayer;
    eng::Handle<eng::UiRect> opponentContentParent;
    eng::Handle<eng::Button> inviteButton;
    eng::Handle<eng::Label> inviteDescription;
    eng::Handle<eng::Label> searchTimeText;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> cancelButton;
    /// In the cancel button's place once a partner is there: leaving then asks first.
    eng::Handle<eng::Button> mainMenuButton;
    /// What a match is like to play: it never pauses.
    eng::Handle<eng::Label> matchRuleText;
    eng::Handle<MultiplayerPin> playerPin;
    eng::Handle<MultiplayerPin> opponentPin;
    /// What the player chooses here, and where the co-op campaign's stage bar stands.
    eng::Handle<eng::Label> header;
    eng::Handle<eng::Label> subheader;
    eng::Handle<eng::UiRect> coopProgressParent;
    eng::Handle<eng::Button> trashButton;
    eng::Handle<eng::Button> activateButton;
    eng::Handle<eng::Button> pauseButton;
    /// The pair's stages in a co-op campaign; hidden otherwise.
    eng::Handle<CoopBar> coopBar;
    eng::Handle<eng::TextField> leftOperationNameInput;
    eng::Handle<eng::TextField> rightOperationNameInput;
    eng::Handle<eng::Button> leftNameRandomButton;
    eng::Handle<eng::Button> rightNameRandomButton;
    eng::Handle<eng::UiRect> coopNameInputParent;
    eng::Handle<eng::UiRect> versusNameInputParent;
    /// The screens this one leads to.
    eng::Handle<MenuScreen> mapSelectScreen;
    eng::Handle<MenuScreen> advisorsScreen;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void CoopSetup();
    /// The competitive difficulty and tier: chosen in a game with a friend, else the player's skill's tier.
    void CompetitiveSetup(bool isPrivate);
    void RefreshCompetitive(bool mayEdit);
    void UpdateTopTexts();
    /// The campaign of the lobby phase's pair; none without one.
    CoopCampaignManager* Campaign() const;
    void ListenToCampaign();
    /// The pair's campaign stages, shown in a co-op lobby of two whose record runs.
    void ShowPairProgress();
    void LockInVersusName();
    bool IsPrivateLobby() const;
    /// The player's competitive name from the stored words.
    std::string VersusName() const;
    /// The tier table's row of a difficulty and tier.
    static int32_t TierRow(int32_t difficulty, int32_t tier);
    /// A competitive name field's text, cleaned; an emptied field takes its fallback word.
    void EndVersusNameEdit(eng::TextField* field, const std::string& text, const char* fallback);
    /// A word of the menus' left or right list into the field; false when there is none to put.
    bool PutRandomWord(eng::TextField* field, bool left) const;
    /// The field's text without what names may not hold, as the player types.
    static void CleanAsTyped(eng::TextField* field, const std::string& text);
    void LockInAnimal();
    void LockInDifficulty();
    void LockInName();
    void ClearVotes();
    void OnNext();
    void RegisterBack();
    void UnregisterBack();
    bool IsCoop() const;

    static constexpr int32_t kHighestPrivateTier = 4;

    /// The competitive tier within the difficulty shown and chosen (0 to 4; 5 for the top skill).
    int32_t m_tier = 0;
    std::vector<eng::Connection> m_connections;
    std::vector<LobbySubscription> m_phaseListeners;
    /// Undoes the subscriptions to the campaign's events.
    std::vector<LobbySubscription> m_campaignListeners;
    bool m_backRegistered = false;
};

} // namespace korvun::game
