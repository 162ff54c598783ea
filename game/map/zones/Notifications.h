#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Entity;
class PanelGroup;
class Template;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class GameCamera;
class WorldController;
class WorldMapNotification;
class ZoneController;

/// The short labelled icons that pop up over the map where something happened in a zone: each fades in, rises a
/// little and fades out over its animation time, on the running clock (so they stand still while the game pauses
/// itself). Their labels show only when the camera is zoomed in closely. The phone variant rises in the map's own
/// units, the desktop variant in the interface's pixels over the projected map point.
class Notifications : public eng::Script {
public:
    /// One live notification.
    struct Bundle {
        eng::Handle<ZoneController> zone;
        eng::Handle<WorldMapNotification> notificationObject;
        eng::Handle<eng::UiRect> trans;
        eng::Handle<eng::PanelGroup> group;
        float spawntime = 0.0f;
        eng::Vector3 spawnPosition;
        float animationTime = 1.0f;
    };

    static constexpr eng::Color GreenPastel { 157.0f / 255, 226.0f / 255, 160.0f / 255, 1.0f };
    static constexpr eng::Color RedPastel { 240.0f / 255, 133.0f / 255, 126.0f / 255, 1.0f };
    static constexpr eng::Color Gray { 147.0f / 255, 147.0f / 255, 147.0f / 255, 1.0f };
    static constexpr eng::Color Red { 240.0f / 255, 0.0f, 0.0f, 1.0f };
    static constexpr eng::Color GrayText { 0.215f, 0.215f, 0.215f, 1.0f };
    /// How far a notification rises over its animation; labels show below this zoom.
    static constexpr float kRise = 30.0f;
    static constexpr float kLabelZoom = 0.165f;
    static constexpr size_t kCrowded = 50;
    static constexpr const char* kTemplate = "prefabs/hud/WorldMapNotification";

    Notifications();
    ~Notifications() override;

    /// Shows a notification at a map position and answers it; none without a template.
    WorldMapNotification* Add(ZoneController* zone, eng::Vector2 position, std::string_view label,
        std::string_view icon, eng::Color color, eng::Color textColor, float animationTime,
        eng::Color iconColor = eng::Color::Clear());
    /// The same at the zone's map position.
    WorldMapNotification* Add(ZoneController& zone, std::string_view label, std::string_view icon, eng::Color color,
        eng::Color textColor, float animationTime, eng::Color iconColor = eng::Color::Clear());
    /// Shows or hides every live label by the camera's zoom.
    virtual void OnCameraChange(GameCamera& camera);
    /// Places a notification `y` above its spawn point.
    virtual void SetPosition(Bundle& bundle, float y, GameCamera* camera) = 0;
    /// Listens to the camera's changes (and stops listening to the last one).
    void SetCamera(GameCamera* camera);
    /// Shows the world's map notices over their zones from now on, on a canvas of its own under the interface.
    void Attach(WorldController& world, GameCamera* camera);
    /// How long a notice of the rules lives, and its look.
    static constexpr float kNoticeSeconds = 4.0f;
    static constexpr const char* kNoticeIcon = "sprites/hud/Notice";

    const std::list<Bundle>& Live() const { return notifications; }

    std::shared_ptr<const eng::Template> notificationTemplate; ///< The design's `template`.
    eng::Handle<eng::Transform> root;
    eng::Handle<GameCamera> camera;
    eng::Handle<WorldController> world; ///< Whose launch the notices read when their zone has no world.
    bool alwaysDisplayLabels = false;
    std::list<Bundle> notifications;
    bool shownThresholdWarning = false;

protected:
    void OnLateFrame() override;
    void OnDestroyed() override;
    /// The screen point of a map point through the map's camera; the point itself without one.
    static eng::Vector3 ScreenPointOf(eng::Vector3 world, const GameCamera* camera);

private:
    void ShowLabel(WorldMapNotification& notification, bool shown) const;
    bool LabelsShown(const GameCamera* on) const;

    uint64_t m_listener = 0;
    eng::Handle<GameCamera> m_listened;
    eng::Connection m_notices;
};

/// Map notices draw over the map's names and under the game screen.
constexpr int kMapNoticeCanvasOrder = 3;
/// A screen canvas of one pixel a unit under the object, for notices placed over projected map points.
eng::Transform& MapNoticeCanvas(eng::Entity& under);

/// The map's notices, floating values and support arrows in the world's layout, each added once: the notices
/// and values over `camera`'s view of the map.
void AddMapNotices(WorldController& world, GameCamera* camera);

/// The phone map's notifications: they rise in map units over their zone.
class Notifications2d : public Notifications {
    ENG_SCRIPT(Notifications2d, 50)

public:
    void SetPosition(Bundle& bundle, float y, GameCamera* camera) override;
};

/// The desktop map's notifications: they rise in interface pixels over the projected map point.
class Notifications3d : public Notifications {
    ENG_SCRIPT(Notifications3d, 50)

public:
    void SetPosition(Bundle& bundle, float y, GameCamera* camera) override;
};

} // namespace korvun::game
