#pragma once

#include "game/view/BaseOverview.h"

#include "game/zoneprojects/LocalActions.h"

#include "game/world/NewsSystem.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {
class ProgressIndicator;
}

namespace korvun::game::projects {
class LocalZoneAction;
class ZoneActionPriority;
struct HistoryEntry;
} // namespace korvun::game::projects

namespace korvun::game {

class ProjectRow;
class ZoneController;
class ZoneDroneCameraController;

/// The window that describes the selected zone: its status and bars, what it needs to become or stay stable,
/// the threat lines, its road and terrain, its local concern and the list of its projects. Without intel it
/// shows only the reduced card. Previous and next walk the zones in the order of their names.
class ZoneOverview final : public BaseOverview {
    ENG_SCRIPT(ZoneOverview, 0)

public:
    static constexpr const char* kLayout = "prefabs/hud/ZoneOverview";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/ZoneOverview";

    /// One row of the project list: exactly one of a history record, a running project and a news line; a
    /// concern row is a news line with the concern it stands for.
    struct Bundle {
        std::optional<projects::HistoryEntry> tupleaction;
        std::optional<projects::LocalZoneAction> action; ///< A copy: the zone's list may change after the reload.
        std::optional<NewsEntry> news;
        const projects::ZoneActionPriority* priority = nullptr;
        ZoneController* zone = nullptr;
        int32_t gameturn() const;
    };

    ZoneOverview();
    ~ZoneOverview() override;

    /// Shows the world's selected zone; without one it warns and leaves the view as it was.
    void ReloadGui();
    /// Selects the next (+1) or previous (-1) zone by name, wrapping at either end, and shows it.
    void ChangeZone(int32_t dir);
    void Simulate() { ReloadGui(); }
    /// The info button: a popup over the overview with the selected zone's description.
    void GoInfoButton();

    static std::string DescribeZone(ZoneController& zone);
    static bool ConcernNewsCondition(ZoneController& zone);
    static std::string ConcernNewsText(ZoneController& zone);

    int32_t GetNumberOfCells() const { return static_cast<int32_t>(bundles.size()); }
    float GetCellViewSize(int32_t index) const;
    /// Fills the row of that index (made from the row template on first use) for its bundle.
    ProjectRow* GetCellView(int32_t index);
    /// The rows of the list that are showing, in list order.
    const std::vector<ProjectRow*>& Rows() const { return m_cells; }

    void Reflect(eng::Fields& fields) override;

    bool desktop = false;
    eng::Handle<eng::Entity> yesintel;
    eng::Handle<eng::Entity> nointel;
    eng::Handle<ui::ProgressIndicator> greenIndicator;
    eng::Handle<ui::ProgressIndicator> redIndicator;
    eng::Handle<eng::Label> textIndicator;
    eng::Handle<eng::Entity> projectsroot; ///< The list's object; the rows are placed under it.
    eng::Handle<ProjectRow> projectRow;
    eng::Handle<eng::Entity> infoButton;
    /// The phone's way back to the map: closes the overview with its sound.
    eng::Handle<eng::Entity> closeButton;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> stabalizeNeeded;
    eng::Handle<eng::Label> line1;
    eng::Handle<eng::Label> line2;
    eng::Handle<eng::Label> line3;
    eng::Handle<korvun::engine::StateSprite> securityIcon;
    eng::Handle<korvun::engine::StateSprite> roads;
    eng::Handle<korvun::engine::StateSprite> terrain;
    eng::Handle<eng::Label> roadName;
    eng::Handle<eng::Label> terrainName;
    eng::Handle<korvun::engine::StateSprite> priorityStateSprite;
    // Phone.
    eng::Handle<eng::Entity> nothingToShowText;
    eng::Handle<eng::Label> priorityTitle;
    eng::Handle<eng::Label> priorityText;
    // Desktop.
    eng::Handle<eng::Label> textStabilityValue;
    eng::Handle<eng::Label> populationLevelTitle;
    eng::Handle<eng::Label> populationPercent;
    eng::Handle<eng::Label> panicLevel;
    eng::Handle<eng::Label> satisfaction;
    eng::Handle<eng::Entity> yesPriority;
    eng::Handle<eng::Entity> noPriority;
    eng::Handle<eng::Entity> yesNews;
    eng::Handle<eng::Entity> noNews;
    eng::Handle<eng::Entity> stabilityConsole;
    eng::Handle<eng::Label> stabilityValue;
    /// The drone's live picture of the zone, and the drone (the map scene's, found when the window first shows).
    /// Without a drone the projects' title and list take the picture's room.
    eng::Handle<eng::Image> droneView;
    eng::Handle<eng::Label> projectsTitle;
    eng::Handle<ZoneDroneCameraController> droneCamera;

    ZoneController* currentZone = nullptr;
    std::vector<Bundle> bundles;

protected:
    void OnCreated() override;

private:
    void ReloadYesIntel(ZoneController& zone);
    void PopulateProjects(ZoneController& zone);
    void ReloadPhone(ZoneController& zone);
    void ReloadDesktop(ZoneController& zone);
    void ReloadList();
    /// The desktop's drone flies while the window shows, over the zone shown.
    void LaunchDrone();
    void LandDrone();
    void GiveProjectsThePicturesRoom(bool picture);

    std::unique_ptr<korvun::engine::CardLayout<ZoneOverview>> m_layout;
    std::unique_ptr<korvun::engine::CardLayout<ZoneOverview>> m_priorityLayout;
    std::vector<ProjectRow*> m_cells;
    std::vector<ProjectRow*> m_pool;
    eng::Connection m_will_show;
    eng::Connection m_will_hide;
    std::optional<bool> m_roomForPicture;
    eng::Connection m_info_click;
    eng::Connection m_close_click;
};

} // namespace korvun::game
