#pragma once

#include "game/menus/MenuScreen.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class CampaignGauntletSummary;
class Gauntlet;
class CampaignStat;
class GauntletSelectButton;
class ListSummaryPerkItem;
class Perk;
class PerkIcon;
class PerkInfoStatic;

/// The end of a campaign, every map won or the campaign lost or forfeited: victory or defeat, the campaign's
/// score with one to five stars, its statistics, the perks gathered and the share message. It unlocks the
/// campaign's achievements and, when left, counts a won campaign and deletes the campaign's files. The desktop
/// shows it on one page; the phone spreads it over pages with the played maps (`MenuCampaignEnd2d`).
class MenuCampaignEnd : public MenuScreen, public eng::IRecyclingListSource {
    ENG_SCRIPT(MenuCampaignEnd, 0)

public:
    static constexpr std::array<float, 4> kStarThresholds { 10000, 55000, 150000, 300000 };
    static constexpr size_t kStars = 5;

    /// One star's look: "full", "winEmpty" or "loseEmpty".
    struct Star {
        eng::Handle<eng::Image> image;
        std::string state = "winEmpty";
    };

    eng::Handle<eng::Label> result;
    eng::Handle<eng::Label> summary;
    std::vector<Star> stars;
    eng::Handle<eng::UiRect> statParent;
    eng::Handle<eng::Label> totalScore;
    eng::Handle<eng::UiRect> perkBox;
    eng::Handle<eng::Label> socialSummary;
    std::string socialShareMessage;
    std::vector<eng::Handle<CampaignStat>> campaignStats;
    std::vector<eng::Handle<PerkIcon>> perkIcons;
    /// The tactics gained, by name and what each did: the player's (the majors marked) then the insurgents'.
    eng::Handle<eng::RecyclingScrollList> tacticsList;
    eng::Handle<ListSummaryPerkItem> tacticsRow;
    std::vector<const Perk*> tactics;
    /// The cards of the played maps (the phone's; none on the desktop).
    std::vector<eng::Handle<CampaignGauntletSummary>> campaignGauntletSummaries;
    eng::Handle<eng::Button> endButton;
    bool desktop = false;

    /// The campaign's score from its turns played, its maps not finished and its difficulty.
    static int32_t CampaignScore(int32_t turns, int32_t unfinished, int32_t difficulty);
    /// Full stars of a campaign: 0 for a lost one, else 1 to 5 by the score against its difficulty's threshold.
    static int32_t StarCount(int32_t score, int32_t difficulty, bool won);
    /// The statistics rows: total turns, difficulty, total reputation, fastest and slowest map.
    static std::vector<std::pair<std::string, std::string>> StatRows(const Campaign& campaign);

    static MenuCampaignEnd& Build(eng::Transform& canvas, bool desktop);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;
    void EndCampaign();
    /// The share message with a link to the game, to the social network or the system's share sheet.
    void GoFacebook();
    void GoTwitter();
    void PopulateStats();
    /// The played maps; nothing on the desktop.
    virtual void PopulateGauntlets() { }

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;
    void HandleAchievements();
    void HandleStats();
    void DeleteCampaign();

protected:
    /// The campaign being ended: the menu root's; none without one.
    Campaign* Ended() const;
    /// The page the screen's parts stand on: the screen itself on the desktop.
    virtual eng::Transform& Page(size_t index);
    /// Builds the screen's parts on its pages.
    void BuildParts();
    virtual void ClearRows();
    std::vector<eng::Connection> m_connections;
};

/// The phone's end of a campaign, over four pages stepped with Next and Back: the result and score, the
/// statistics and perks, the played maps (skipped when none was played) with each map's perks on a tap, and the
/// share buttons with the end of the campaign.
class MenuCampaignEnd2d final : public MenuCampaignEnd {
    ENG_SCRIPT(MenuCampaignEnd2d, 0)

public:
    static constexpr size_t kPages = 4;
    static constexpr size_t kMapsPage = 2;
    /// The map perks a played map shows when tapped: one major and up to three minor ones.
    static constexpr size_t kPerkSlots = 4;

    std::vector<eng::Handle<eng::UiRect>> endGameScreens; ///< The pages.
    std::vector<eng::Handle<GauntletSelectButton>> gauntletButtons; ///< One per played map.
    std::vector<eng::Handle<eng::UiRect>> gauntletParents; ///< Rows of two played maps.
    eng::Handle<eng::UiRect> modifierPopup; ///< A played map's perks.
    eng::Handle<eng::Label> modifierPopupTitle;
    std::vector<eng::Handle<PerkInfoStatic>> perkTemplates;
    eng::Handle<eng::Label> mapScreenTitle;
    eng::Handle<eng::Label> finalScoreOperationName;
    std::vector<eng::Handle<eng::Button>> nextButtons; ///< Each page's Next; none on the last.
    std::vector<eng::Handle<eng::Button>> backButtons; ///< Each page's Back; none on the first.
    int32_t index = 0; ///< The page shown.

    static MenuCampaignEnd2d& Build(eng::Transform& canvas);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void PopulateGauntlets() override;
    /// The next and the previous page, passing over the played maps when there are none.
    void NextScreen();
    void BackScreen();
    /// A played map's perks, titled "{0} Modifiers".
    void ShowPerkInfo(const Gauntlet& gauntlet);
    void MinimisePerkInfo();
    /// The share message with a link through the system's share sheet.
    void GoGeneric();
    void ShowPage(int32_t page);

protected:
    eng::Transform& Page(size_t index) override;
    void ClearRows() override;

private:
    std::vector<eng::Connection> m_buttonClicks;
    std::unique_ptr<PerkIconProcessor> m_icons;
};

} // namespace korvun::game
