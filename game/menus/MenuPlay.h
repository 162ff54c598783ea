#pragma once

#include "game/menus/MenuScreen2d.h"

#include "foundation/core/Error.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace com::korvunworks::foundation {
class Scenario;
}

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

class Campaign;
class LaunchData;
class MenuPopup;

/// The play screen behind the home screen's play button: starts a new single game, a campaign, the weekly
/// challenge or a scenario (each after asking whether the existing quick save may be overwritten) and resumes the
/// quick save, with its scenario and version checks.
class MenuPlay : public MenuScreen2d {
    ENG_SCRIPT(MenuPlay, 0)

public:
    /// The campaign, challenge and scenario buttons' look before the player's first win: dimmed, still usable.
    static constexpr float kDimmedAlpha = 0.5f;
    /// How much of the root's background the screen's veil lets through.
    static constexpr float kBackdropAlpha = 0.45f;
    /// Interface units between the column's last button and Back, beyond the column's own step.
    static constexpr float kBackGap = 12.0f;

    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> campaign;
    eng::Handle<eng::Button> challengeButton;
    eng::Handle<eng::Button> scenariosButton;
    eng::Handle<eng::Button> resumeButton;
    eng::Handle<eng::Button> backButton;
    /// The highest difficulty a whole campaign was won at; empty before any.
    eng::Handle<eng::Label> campaignDifficulty;
    eng::Handle<MenuScreen> mapSelect;
    eng::Handle<MenuScreen> preloader;
    /// The naming of a new campaign, the weekly challenge's screens and the scenario menu, where the game has them;
    /// the campaign's own screens are the root's.
    eng::Handle<MenuScreen> pickName;
    eng::Handle<MenuScreen> challengeDifficultySelectScreen;
    eng::Handle<MenuScreen> menuScenarios;
    /// The popup telling that a part of the game comes later, while it is open.
    eng::Handle<MenuPopup> comingSoonPopup;
    /// The phone's play screen offers a new player the tutorial, once.
    bool offersTutorial = false;

    static MenuPlay& Build(eng::Transform& canvas);

    /// Dims the campaign, challenge and scenario buttons before the first win and shows the campaign record.
    void ReloadGUI();
    void GoCampaign();
    void GoChallenge();
    void GoScenarios();
    /// To the campaign's next screen: its end, its quick save's overview, a perk pick or the choice of its map.
    void LaunchCampaign(bool quicksave);
    /// The campaign screen LaunchCampaign goes to for that campaign; none when the game lacks it.
    MenuScreen* CampaignScreen(const Campaign& running, bool quicksave) const;
    /// Once per installation, in a right-to-left language: the campaign is not translated into it yet. The
    /// notice opens over the host's root and the campaign goes on behind it.
    static void ShowRightToLeftCampaignNotice(const MenuScreen& host);
    /// Whether a campaign quick save exists.
    static bool HasCampaignQuickSave();
    void StartChallengeUX();
    void OnChallengeCreated();
    void OnChallengeRetrievalFailed();
    void UnsubscribeChallengeManagerCallbacks();
    void GoScenariosMenu();

    /// Runs `onContinue` at once without a saved game of that name; otherwise asks whether to start a new game
    /// (which deletes the save first) or to load it.
    void QuickSaveCheck(std::string_view extension, std::function<void()> onContinue, std::function<void()> onLoad);
    void GoPlay();
    /// Resumes the quick save: a missing, unreadable or corrupt file, or a scenario that cannot be found or
    /// loaded, ends in a popup that says so and the file is kept.
    void GoLoadGame();
    /// A loaded scenario compared with the version the save was played with.
    void OnScenarioLoadComplete(com::korvunworks::foundation::Error<com::korvunworks::foundation::Scenario> scenario,
        const korvun::engine::SaveMeta& meta);
    /// The quick save becomes the launch description and the game starts through the preloader.
    void LoadGame(std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    /// Once per installation, before any tutorial was finished: "First time playing?".
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    /// A new game from here is a plain one: whatever scenario, campaign or challenge the last set-up carried (one
    /// backed out of included) is dropped, with the root's active campaign.
    void DropTheLastSetUp();
    void GoMapSelect();
    /// The quick-save check on the quick save, going on with `next` or resuming the save.
    void NewGameOverQuickSave(void (MenuPlay::*next)());
    /// Goes forward to the screen, or tells that this part of the game comes later when it has none.
    void GoForwardOrComingSoon(MenuScreen* next, const std::string& what);

    eng::Connection m_play;
    eng::Connection m_campaign;
    eng::Connection m_challenge;
    eng::Connection m_scenarios;
    eng::Connection m_resume;
    eng::Connection m_back;
    eng::Connection m_challengeCreated;
    eng::Connection m_challengeFailed;
};

} // namespace korvun::game
