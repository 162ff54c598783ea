/*
 * Turns values raised for zones into labels that rise over the map and then fade. Attach normally
 * comes first, as it fills in a missing template and canvas, without which nothing is made; Hear
 * adds further sources. Their events go through the Add overloads, which narrow a value down to
 * text, icon, colours and map position, and the last of them makes the copy and lists its handle.
 * OnLateFrame moves the listed ones on and drops each when its rise is over, while the two
 * subclasses differ only in how a height becomes a screen position.
 */
#include "game/map/zones/VerticalNotifications.h"

#include "game/map/zones/Notifications.h"
#include "game/view/CustomColors.h"
#include "game/view/GameCamera.h"
#include "game/view/VerticalNotification.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/Interpolator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::ui::VerticalNotification;

namespace {

eng::Color VerticalValueBackground(int32_t value, const VerticalNotifications::Style& style)
{
    return value < 0 ? style.backgrounNegative : style.backgroundPositive;
}

} // namespace

const VerticalNotifications::Style& VerticalNotifications::Peace()
{
    static const Style style { "notification icons/icon_peace", CustomColors::PeaceIcon, CustomColors::PositivePeace,
        CustomColors::NegativePopup };
    return style;
}

const VerticalNotifications::Style& VerticalNotifications::Authority()
{
    static const Style style { "notification icons/icon_authority_white", CustomColors::AuthorityIcon,
        CustomColors::PositiveAuthority, CustomColors::NegativePopup };
    return style;
}

VerticalNotifications::VerticalNotifications() = default;
VerticalNotifications::~VerticalNotifications() = default;

void VerticalNotifications::Attach(WorldController& world, GameCamera* map_camera)
{
    // Fills only what is still unset, so a template or root given beforehand stays.
    if (notificationTemplate == nullptr) notificationTemplate = eng::Resources::LoadTemplate(kTemplate);
    if (root.Get() == nullptr) root = MapNoticeCanvas(GetEntity());
    camera = map_camera;
    m_values = world.events.zoneNotification.Connect(
        [this](ZoneSimulate& zone, float value) { Add(zone.zone, value, Authority()); });
}

void VerticalNotifications::Hear(RaisedValues& values, const Style& style)
{
    // The style is captured by value, so it need not outlive this call. Its own icon goes unused
    // here, as each event brings one.
    m_raised.push_back(
        values.Connect([this, style](const ZoneController& zone, int32_t value, const std::string& icon) {
            if (value == 0) return;
            Add(zone.position(), korvun::engine::Locale::Number(value, true), icon, style.foreground,
                VerticalValueBackground(value, style));
        }));
}

void VerticalNotifications::OnDestroyed()
{
    // Both kinds of callback hold a bare this, so their connections have to end before the object
    // does.
    m_values.Disconnect();
    m_raised.clear();
}

VerticalNotification* VerticalNotifications::Add(ZoneController* zone, float value, const Style& style)
{
    // Any value strictly between -1 and 1 becomes 0 and ends as null in the integer overload; -1.7
    // becomes -1.
    return Add(zone, static_cast<int32_t>(std::trunc(value)), style);
}

VerticalNotification* VerticalNotifications::Add(ZoneController* zone, int32_t value, const Style& style)
{
    if (value == 0) return nullptr;
    return Add(zone, korvun::engine::Locale::Number(value, true), style.icon, style.foreground,
        VerticalValueBackground(value, style));
}

VerticalNotification* VerticalNotifications::Add(
    ZoneController* zone, std::string_view label, std::string_view icon, eng::Color foreground, eng::Color background)
{
    if (zone == nullptr) {
        korvun::engine::Log::Warning(
            "Can't add vertical notification '{0}' with icon '{1}' to a 'null' zone. Showing at at (0, 0) instead.",
            std::string(label), std::string(icon));
        return Add(eng::Vector2 {}, label, icon, foreground, background);
    }
    return Add(zone->position(), label, icon, foreground, background);
}

VerticalNotification* VerticalNotifications::Add(
    eng::Vector2 position, std::string_view label, std::string_view icon, eng::Color foreground, eng::Color background)
{
    eng::Transform* under = root.Get();
    if (notificationTemplate == nullptr || under == nullptr) return nullptr;
    eng::Entity& copy = eng::Copy(*notificationTemplate, under);
    auto* notification = copy.Get<VerticalNotification>();
    if (notification == nullptr) {
        // Without the component the copy would never be listed, and nothing here would take it off
        // the canvas again.
        eng::Destroy(copy);
        return nullptr;
    }
    notification->Init(label, icon, foreground, background, { position.x, position.y, 0.0f });
    if (eng::PanelGroup* content = notification->contentCanvas.Get()) content->alpha = 0.0f;
    // Placed at height 0 right away, so that it doesn't wait at the template's own position for
    // the next late frame.
    SetPosition(*notification, 0.0f, camera.Get());
    notifications.emplace_back(*notification);
    return notification;
}

void VerticalNotifications::OnLateFrame()
{
    const float dt = Simulator::deltaTime();
    // The iterator steps forward only where the entry is kept, since erase already gives the next
    // one. An empty handle means the label was destroyed elsewhere, so its entry is merely
    // dropped.
    for (auto it = notifications.begin(); it != notifications.end();) {
        VerticalNotification* notification = it->Get();
        if (notification == nullptr) {
            it = notifications.erase(it);
            continue;
        }
        if (korvun::engine::InterpolatorExtensions::Interpolate(notification->interpolator, dt)) {
            SetPosition(*notification, notification->interpolator.current, camera.Get());
            ++it;
            continue;
        }
        // Risen all the way: it fades out and destroys itself.
        notification->FadeOut();
        // Leaving the list ends the position updates and keeps FadeOut from being called again
        // next frame.
        it = notifications.erase(it);
    }
}

eng::Vector3 VerticalNotifications::ScreenPointOf(eng::Vector3 world, const GameCamera* on)
{
    // Falls back to the main camera; with no camera at all the map point is returned unprojected.
    const eng::Camera* view = on != nullptr && on->cam.Get() != nullptr ? on->cam.Get() : eng::Camera::Main();
    return view != nullptr ? view->WorldToScreenPoint(world) : world;
}

void VerticalNotifications2d::SetPosition(VerticalNotification& notification, float y, GameCamera* on)
{
    // The height is added before projection, so the distance risen on screen depends on the
    // camera's view.
    const eng::Vector3 at = ScreenPointOf(notification.spawnPosition + eng::Vector3 { 0.0f, y, 0.0f }, on);
    if (auto* rect = notification.GetEntity().Get<eng::UiRect>()) rect->SetAnchoredPosition({ at.x, at.y });
}

void VerticalNotifications3d::SetPosition(VerticalNotification& notification, float y, GameCamera* on)
{
    const eng::Vector3 at = ScreenPointOf(notification.spawnPosition, on);
    if (auto* rect = notification.GetEntity().Get<eng::UiRect>()) rect->SetAnchoredPosition({ at.x, at.y + y });
}

} // namespace korvun::game
