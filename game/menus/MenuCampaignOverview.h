#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

/// Where a campaign stands while a map of it is saved half-played: the saved game's governor, difficulty,
/// reputation, stability, peace and date, with the choice to continue that game, go on with the campaign or
/// forfeit it.
class MenuCampaignOverview final : public MenuScreen2d {
    ENG_SCRIPT(MenuCampaignOverview, 0)

public:
    eng::Handle<eng::Button> finishButton;
    eng::Handle<eng::Button> deleteButton;
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::Label> governor;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> reputation;
    eng::Handle<eng::Label> stability;
    eng::Handle<eng::Label> peaceProgress;
    eng::Handle<eng::Label> date;
    eng::Handle<eng::Label> campaignProgress;
    eng::Handle<eng::Label> gauntletName;
    eng::Handle<eng::Image> preview;

    static MenuCampaignOverview& Build(eng::Transform& canvas);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    static bool HasCampaignQuickSave();
    /// The header of the newest campaign quick save; none when none can be read.
    static std::optional<korvun::engine::SaveMeta> GetQuicksaveMeta();
    void PopulateMeta(const korvun::engine::SaveMeta& meta);
    /// On with the campaign: a pending perk pick, else the briefing of the current map.
    void GoPlay();
    /// Continues the saved map.
    void LoadSave();
    /// Asks, then forfeits the campaign.
    void GoAbort();

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
