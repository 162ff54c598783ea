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
#include <vector>

namespace eng {
class Template;
class Transform;
} // namespace eng

namespace korvun::ui {
class VerticalNotification;
}

namespace korvun::game {

class GameCamera;
class WorldController;
class ZoneController;

/// The small numbers with an icon that float up above a zone when it gains or loses something countable (peace,
/// authority, a building's yield) and fade away. They rise on the game clock, so they stand still while the game
/// is paused. The phone variant rises in map units, the desktop one in interface pixels over the map point.
class VerticalNotifications : public eng::Script {
public:
    /// The icon and colours of a kind of value.
    struct Style {
        std::string icon;
        eng::Color foreground;
        eng::Color backgroundPositive;
        eng::Color backgrounNegative;
    };
    static const Style& Peace();
    static const Style& Authority();
    static constexpr const char* kTemplate = "prefabs/hud/VerticalNotification";

    VerticalNotifications();
    ~VerticalNotifications() override;

    /// The value truncated towards zero; nothing for 0.
    korvun::ui::VerticalNotification* Add(ZoneController* zone, float value, const Style& style);
    /// "+3" on the style's positive background, "-3" on its negative one; nothing for 0.
    korvun::ui::VerticalNotification* Add(ZoneController* zone, int32_t value, const Style& style);
    /// At the zone's map position; a missing zone shows at the map's origin, with a warning.
    korvun::ui::VerticalNotification* Add(ZoneController* zone, std::string_view label, std::string_view icon,
        eng::Color foreground, eng::Color background);
    korvun::ui::VerticalNotification* Add(eng::Vector2 position, std::string_view label, std::string_view icon,
        eng::Color foreground, eng::Color background);
    virtual void SetPosition(korvun::ui::VerticalNotification& notification, float y, GameCamera* camera) = 0;
    /// Shows the world's floating values (authority by default) over their zones from now on.
    void Attach(WorldController& world, GameCamera* camera);
    /// Whole values a system above the world raises for a zone, with the icon it names.
    using RaisedValues = eng::Event<const ZoneController&, int32_t, const std::string&>;
    /// Floats `values` over their zones from now on, in `style`'s colours and with the icon each names.
    void Hear(RaisedValues& values, const Style& style);

    std::shared_ptr<const eng::Template> notificationTemplate; ///< The design's `template`.
    eng::Handle<eng::Transform> root;
    eng::Handle<GameCamera> camera;
    std::list<eng::Handle<korvun::ui::VerticalNotification>> notifications;

protected:
    void OnLateFrame() override;
    void OnDestroyed() override;
    static eng::Vector3 ScreenPointOf(eng::Vector3 world, const GameCamera* camera);

private:
    eng::Connection m_values;
    std::vector<eng::Connection> m_raised;
};

class VerticalNotifications2d : public VerticalNotifications {
    ENG_SCRIPT(VerticalNotifications2d, 50)

public:
    void SetPosition(korvun::ui::VerticalNotification& notification, float y, GameCamera* camera) override;
};

class VerticalNotifications3d : public VerticalNotifications {
    ENG_SCRIPT(VerticalNotifications3d, 50)

public:
    void SetPosition(korvun::ui::VerticalNotification& notification, float y, GameCamera* camera) override;
};

} // namespace korvun::game
