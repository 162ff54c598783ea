#pragma once

#include "game/menus/DoRUV.h"

#include "platform/GameServices.h"

#include "eng/core/Event.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Image;
class Material;
class Transform;
} // namespace eng

namespace com::korvunworks::foundation {
class KorvunUGC;
}

namespace korvun::game {

class Achievement;

class StartFromNotificationHandler;

/// The phone's menu root: every move slides the old screen off and the new one on, and a screen going back
/// returns from where it was hidden. The back key goes back one screen while there is one.
class DoRUV2d : public DoRUV {
    ENG_SCRIPT(DoRUV2d, -10)

public:
    /// The backgrounds behind the screens: the home and play screens' own, the campaign's, the scenarios' and the
    /// weekly challenge's.
    static constexpr size_t kBackgrounds = 4;
    static constexpr int DEFAULT_BACKGROUND_INDEX = 0;
    static constexpr int CAMPAIGN_BACKGROUND_INDEX = 1;
    static constexpr int SCENARIOS_BACKGROUND_INDEX = 2;
    static constexpr int CHALLENGE_BACKGROUND_INDEX = 3;
    /// Progress per second of a cross-fade between two backgrounds: about 0.71 s.
    static constexpr float kBackgroundFadeSpeed = 1.4f;

    std::array<eng::Handle<eng::Image>, kBackgrounds> backgrounds {};
    int backgroundIndexCurrent = DEFAULT_BACKGROUND_INDEX;
    /// How far the background shown has faded in over the one before: 1 when it stands alone.
    float backgroundFade = 1;

    /// Fills the canvas behind every screen with the four backgrounds, the default one shown.
    void BuildBackgrounds(eng::Transform& canvas);
    /// Cross-fades to the background of that index; an index outside the four is logged and the nearest one
    /// shown.
    void SetBackground(int index);
    /// Advances the cross-fade by dt seconds; the frame step does it with the frame time.
    void StepBackgroundFade(float dt);
    /// Advances the background's pan by dt seconds (the frame step does it with the frame time); each step that
    /// moves it shows the pictures at the new offset.
    void StepBackgroundPan(float dt);
    /// The backgrounds' material, whose "_Offset" holds where their pictures are looked at.
    std::shared_ptr<eng::Material> backgroundMaterial;

    /// "Campaign: {0} [{1}/{2}]" with the active campaign's name, its map number and its map count; empty without
    /// a campaign.
    std::string CampaignNameProgressString() const;

    void GoForward(MenuScreen& next) override;
    void GoBackward() override;
    void ComputeAnimationPositions() override;
    /// Back one screen while there is one (no sound, whatever the screen allows), else the exit confirmation.
    /// Always takes the key.
    bool OnBackButton(const ButtonEvents::Key& key) override;
    /// "Confirm Exit": "No" closes it, "Yes" quits the application.
    void ShowExitConfirmation();

    /// Also opens the weekly challenges once their data is fresh and a scenario file handed to the game.
    bool ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command) override;
    /// After the player's first win, once they accept: "Enjoying Vesko?", whose "Yes" opens the store's
    /// rating page.
    void RateUs();
    /// After a custom scenario: "Rate {0}" with the thumbs, sent to the scenario server; the first time, the
    /// suggestion to make one.
    void ShowCustomScenarioRatingPopup(const std::string& title, uint64_t publishId) override;
    /// "Jump into the Scenario Creator!", whose "Play it Now!" opens the creator.
    void ShowScenarioCreatorSuggestPopup();
    void GoScenarioCreator();
    /// The scenario server the thumbs are sent to (made on first use).
    std::shared_ptr<com::korvunworks::foundation::KorvunUGC> scenarioServer;
    /// The information popups of the set-up screens' help buttons.
    void OnCheatInfo();
    void OnPartnerInfo();
    void OnArcadeInfo();
    void OnMapInfo();
    void GameCentreConnectionWarning();
    /// Offers the sign-in to the platform's game services; "Okay" runs the action.
    void EnableGooglePlayPopup(std::function<void()> doIt);
    /// Whether any sign-in to the platform's game services has answered in this run.
    static bool& HasEverReceivedSocialLoginResponse();
    using SignedIn = std::function<void(bool signedIn)>;
    /// Signs in to the game services unless the player is signed in already (then nothing is called back).
    static void InitSocial(SignedIn completion, bool interactive);
    /// Signs in silently or with the platform's own sign-in; the answer is handled on the main thread, then the
    /// completion learns whether it worked.
    static void GPSAuthenticate(SignedIn completion, bool interactive);
    /// A sign-in's answer: an interactive failure tells the player; a success brings the achievements in step.
    static void OnAuthenticate(bool result, const std::string& errors, bool interactive);
    /// Both ways: what the platform holds completed is completed here, and every achievement completed here is
    /// reported to the platform.
    static void OnUserAchievementsLoaded(
        const std::optional<std::vector<platform::GameServices::PlatformAchievement>>& achievements);
    /// The first start of a player whom the silent sign-in did not sign in is offered the interactive one, once.
    void OnFirstSignIn(bool signedIn);
    /// Once per player: the Mega Brutal achievements earned by wins from before they existed (more than six
    /// governors, more than six maps, at least one of each won at Mega Brutal).
    static void RetroactiveMegaBrutal(GameSettings& stored);
    /// Unlocks without a banner: kept in the settings, sent to analytics and reported to a signed-in platform.
    static void SilentAchievementUnlock(GameSettings& stored, const Achievement& achievement);
    /// Subscribes once to the challenge manager's fresh data, then asks for it; the data opens the challenges.
    void LoadIntoChallengeSelect();
    void OnChallengeDataCreated();

    /// Opens what a tapped notification asks for.
    std::unique_ptr<StartFromNotificationHandler> notificationHandler;

    DoRUV2d();
    ~DoRUV2d() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void AfterWin() override { RateUs(); }

private:
    /// Places every background so that the point `offset` of its picture (0 to 1 across, 0.5 its middle) stands
    /// in the middle of the screen, as far as the picture reaches, and writes the offset to their material.
    void ShowBackgroundAt(eng::Vector2 offset);
    /// Refreshes the phone home's sign-in button, where the home is the phone's.
    void RefreshSignInButton() const;
    bool m_waitingForChallenges = false;
    eng::Connection m_challengesCreated;
};

} // namespace korvun::game
