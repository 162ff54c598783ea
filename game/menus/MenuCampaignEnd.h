#pragma once

#include "game/menus/MenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <cstdint>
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
class CampaignStat;
class PerkIcon;

/// The end of a campaign, every map won or the campaign lost or forfeited: victory or defeat, the campaign's
/// score with one to five stars, its statistics, the perks gathered and the share message. It unlocks the
/// campaign's achievements and, when left, counts a won campaign and deletes the campaign's files.
class MenuCampaignEnd final : public MenuScreen {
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
    void PopulateStats();
    void HandleAchievements();
    void HandleStats();
    void DeleteCampaign();

private:
    void ClearRows();
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
