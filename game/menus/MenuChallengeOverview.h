#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/menus/MenuScreen.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <optional>
#include <vector>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class ChallengeModePerkPanelParent;
class LaunchData;
class ListBuffItem;
class Perk;
class Staff;

/// One advisor slot of the challenge overview.
struct AdviserIcon {
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Image> background; ///< The slot's own picture, in the advisor's colour on the phone.
};

/// The overview of the weekly challenge chosen: map, governor, operation, advisors, the share of zones each side
/// holds at the start, and its start. Opening it marks its perks as played.
class MenuChallengeOverview : public MenuScreen {
    ENG_SCRIPT(MenuChallengeOverview, 0)

public:
    eng::Handle<eng::Image> governerIcon;
    eng::Handle<eng::Image> levelPreview;
    eng::Handle<eng::Label> operationNameText;
    std::vector<AdviserIcon> adviserIcons;
    eng::Handle<eng::Label> mapControlPlayer;
    eng::Handle<eng::Label> mapControlRebel;
    /// The challenge's perks by kind: the map's, the player's and the insurgents' (where the layout shows them).
    eng::Handle<ChallengeModePerkPanelParent> mapFeatureInfoPanels;
    eng::Handle<ChallengeModePerkPanelParent> playerPerkInfoPanels;
    eng::Handle<ChallengeModePerkPanelParent> rebelPerkInfoPanels;

    /// The challenge selected in the root's challenge manager; none before one is.
    LaunchData* Selected() const;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    virtual void ConfigureAdviserIcons(const LaunchData& launchData);
    virtual void ConfigureAdditionalInformation(const LaunchData& launchData);
    virtual void StartGame() { }
    void GoBack();
    /// The start counts of a challenge game: its governor, the lifetime and this run's games, each advisor.
    void CountStartedGame(const LaunchData& launchData) const;

private:
    /// Draws the perks' pictures for the panels.
    std::optional<PerkIconProcessor> m_panelIcons;
};

/// The phone's card listing the selected challenge's perks under their headers, then its advisors.
class ChallengeOverviewPerkCard2d final : public eng::Script, public eng::IRecyclingListSource {
    ENG_SCRIPT(ChallengeOverviewPerkCard2d, 0)

public:
    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<ListBuffItem> listItem;
    eng::Handle<MenuChallengeOverview> overview;
    std::vector<const Perk*> enabledPerks; ///< Null entries are headers.
    std::vector<const Staff*> enabledStaff; ///< A null entry is the header.
    eng::Handle<ButtonEvents> buttonEvents;
    std::optional<PerkIconProcessor> iconProcessor;

    /// The card's own button: shows it when hidden, hides it when shown.
    void Toggle();
    void ForceClose();
    bool OnBackButton(const ButtonEvents::Key& key);
    void InitialiseData();

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

private:
    void WithdrawBackKey();
};

/// The phone's challenge overview: its kind, the operation, the governor's portrait and the map's preview.
class MenuChallengeOverview2d final : public MenuChallengeOverview {
    ENG_SCRIPT(MenuChallengeOverview2d, 0)

public:
    static constexpr size_t kAdvisorSlots = 6;

    eng::Handle<eng::Label> difficultyText;
    eng::Handle<eng::Button> startButton;
    eng::Handle<eng::Button> perksButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<ChallengeOverviewPerkCard2d> perkCard;
    eng::Handle<MenuScreen> preloader;

    static MenuChallengeOverview2d& Build(eng::Transform& canvas);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    void ConfigureAdviserIcons(const LaunchData& launchData) override;
    void OnStartGameButtonPressed();
    void StartGame() override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
