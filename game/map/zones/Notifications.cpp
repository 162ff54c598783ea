/*
 * Shows short notices over the map, each a copy of a template that fades, rises and is then
 * destroyed. AddMapNotices picks the 2D or 3D script by layout, and Attach prepares template,
 * canvas, camera and the world's notice event. Add turns a notice into a Bundle in the
 * notifications list, OnLateFrame moves and retires the bundles, and camera changes show or hide
 * their labels. The two layouts differ in SetPosition alone.
 */
#include "game/map/zones/Notifications.h"

#include "game/app/shell/LaunchData.h"
#include "game/map/zones/SupportArrows.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/view/GameCamera.h"
#include "game/view/WorldMapNotification.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Fader.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

Notifications::Notifications() = default;
Notifications::~Notifications() = default;

void Notifications::SetCamera(GameCamera* on)
{
    // The listener is taken off the camera it was registered with before m_listener is
    // overwritten; otherwise its handle would be lost and the old camera would go on calling this
    // object.
    if (GameCamera* old = m_listened.Get()) old->RemoveChangeListener(m_listener);
    camera = on;
    m_listened = on;
    if (on != nullptr) m_listener = on->AddChangeListener([this](GameCamera& moved) { OnCameraChange(moved); });
}

void Notifications::Attach(WorldController& on, GameCamera* map_camera)
{
    world = on;
    if (notificationTemplate == nullptr) notificationTemplate = eng::Resources::LoadTemplate(kTemplate);
    if (root.Get() == nullptr) root = MapNoticeCanvas(GetEntity());
    SetCamera(map_camera);
    // The event's label is a locale key, translated here. A notice whose simulation has no zone is
    // dropped, as there is no place to show it.
    m_notices = on.events.mapNotification.Connect([this](const std::string& label, ZoneSimulate& zone) {
        if (zone.zone != nullptr)
            Add(*zone.zone, korvun::engine::Locale::Text(label), kNoticeIcon, Gray, eng::Color::White(),
                kNoticeSeconds);
    });
}

eng::Transform& MapNoticeCanvas(eng::Entity& under)
{
    eng::Entity& holder = eng::CreateEntity("Map Notices", &under.GetTransform());
    eng::Canvas& canvas = holder.Add<eng::Canvas>();
    canvas.sortOrder = kMapNoticeCanvasOrder;
    canvas.scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
    return canvas.Rect().GetTransform();
}

void AddMapNotices(WorldController& world, GameCamera* map_camera)
{
    eng::Entity& holder = world.GetEntity();
    // Notices and values are checked separately, so a world that already has one still gets the
    // other, and a repeated call adds neither twice.
    if (holder.Get<Notifications>() == nullptr) {
        Notifications& notices = world.desktopLayout ? static_cast<Notifications&>(holder.Add<Notifications3d>())
                                                     : holder.Add<Notifications2d>();
        notices.Attach(world, map_camera);
    }
    if (holder.Get<VerticalNotifications>() == nullptr) {
        VerticalNotifications& values = world.desktopLayout
            ? static_cast<VerticalNotifications&>(holder.Add<VerticalNotifications3d>())
            : holder.Add<VerticalNotifications2d>();
        values.Attach(world, map_camera);
    }
    AddSupportArrows(world);
}

void Notifications::OnDestroyed()
{
    // Both the event and the camera hold lambdas that capture this object, so they are released
    // before it goes.
    m_notices.Disconnect();
    if (GameCamera* old = m_listened.Get()) old->RemoveChangeListener(m_listener);
    for (Bundle& bundle : notifications)
        if (WorldMapNotification* shown = bundle.notificationObject.Get()) eng::Destroy(shown->GetEntity());
    notifications.clear();
}

bool Notifications::LabelsShown(const GameCamera* on) const
{
    // The limit itself does not count: at exactly kLabelZoom the labels are hidden unless they are
    // always displayed.
    return alwaysDisplayLabels || (on != nullptr && on->GetZoom() < kLabelZoom);
}

void Notifications::ShowLabel(WorldMapNotification& notification, bool shown) const
{
    if (notification.labelFader) {
        if (shown)
            notification.labelFader->FadeIn();
        else
            notification.labelFader->FadeOut();
    }
    if (korvun::engine::StateSprite* ring = notification.circle.Get()) ring->SwitchState(shown ? "cutoff" : "round");
}

WorldMapNotification* Notifications::Add(ZoneController& zone, std::string_view label, std::string_view icon,
    eng::Color color, eng::Color textColor, float animationTime, eng::Color iconColor)
{
    return Add(&zone, zone.position(), label, icon, color, textColor, animationTime, iconColor);
}

WorldMapNotification* Notifications::Add(ZoneController* zone, eng::Vector2 position, std::string_view label,
    std::string_view icon, eng::Color color, eng::Color textColor, float animationTime, eng::Color iconColor)
{
    // Only a warning, given once for this object; the notice is still added.
    if (notifications.size() > kCrowded && !shownThresholdWarning) {
        korvun::engine::Log::Warning(
            "There are {0} notications active - which seems a bit high.", static_cast<int32_t>(notifications.size()));
        shownThresholdWarning = true;
    }
    eng::Transform* under = root.Get();
    // The zone's own world comes first; the attached one serves notices without a zone or whose
    // zone has no world.
    WorldController* on = zone != nullptr && zone->world != nullptr ? zone->world : world.Get();
    if (notificationTemplate == nullptr || under == nullptr || on == nullptr) return nullptr;
    eng::Entity& copy = eng::Copy(*notificationTemplate, under);
    copy.SetActive(true);
    WorldMapNotification* notification = copy.Get<WorldMapNotification>();
    // A template without the notification component is of no use here, so the fresh copy is
    // destroyed rather than left on the canvas. Callers must expect null.
    if (notification == nullptr) {
        eng::Destroy(copy);
        return nullptr;
    }
    const eng::Vector3 spawn { position.x, position.y, 0.0f };
    notification->Init(on->launch(), label, icon, color, textColor, iconColor);
    // A label hidden by the zoom stays active, so that zooming in can fade it in.
    const bool labelled = LabelsShown(camera.Get());
    if (eng::PanelGroup* text = notification->label.Get()) text->GetEntity().SetActive(alwaysDisplayLabels || labelled);
    ShowLabel(*notification, labelled);
    Bundle bundle;
    bundle.zone = zone;
    bundle.notificationObject = *notification;
    bundle.trans = copy.Get<eng::UiRect>();
    // Placed in screen pixels from the canvas's lower left corner, whatever anchoring the template has.
    if (eng::UiRect* rect = bundle.trans.Get()) rect->SetAnchors({ 0.0f, 0.0f }, { 0.0f, 0.0f });
    eng::PanelGroup* group = copy.Get<eng::PanelGroup>();
    if (group == nullptr) group = &copy.Add<eng::PanelGroup>();
    // Invisible until OnLateFrame first sets the alpha from the notice's age.
    group->alpha = 0.0f;
    bundle.group = *group;
    bundle.spawntime = Simulator::realtimeSinceStartup();
    bundle.spawnPosition = spawn;
    bundle.animationTime = animationTime;
    // Appending keeps the list in order of spawn time, which the early break in OnLateFrame relies
    // on.
    notifications.push_back(bundle);
    // Placed at once with no rise, so the copy does not wait at the template's position for the
    // next late frame.
    SetPosition(notifications.back(), 0.0f, camera.Get());
    return notification;
}

void Notifications::OnCameraChange(GameCamera& moved)
{
    if (alwaysDisplayLabels) return;
    const bool shown = LabelsShown(&moved);
    for (Bundle& bundle : notifications)
        if (WorldMapNotification* notification = bundle.notificationObject.Get()) {
            // A label made inactive by Add must be active before its fader can bring it in.
            if (eng::PanelGroup* text = notification->label.Get()) text->GetEntity().SetActive(true);
            ShowLabel(*notification, shown);
        }
}

void Notifications::OnLateFrame()
{
    const float now = Simulator::realtimeSinceStartup();
    for (auto it = notifications.begin(); it != notifications.end();) {
        // Bundles are in creation order: once one has not started, none after it has.
        if (!(it->spawntime < now)) break;
        // Age as a share of the notice's life: spawned at 10 with 4 seconds to live, it has p =
        // 0.5 at 12 and has risen half of kRise.
        const float p = (now - it->spawntime) / it->animationTime;
        if (eng::PanelGroup* group = it->group.Get()) group->alpha = korvun::Utils::Wave(0.2f, 0.4f, 1.0f, p);
        SetPosition(*it, kRise * p, camera.Get());
        // Expiry does not depend on the notice object still being there: if it is already gone,
        // its bundle is erased all the same.
        if (p > 1.0f) {
            if (WorldMapNotification* shown = it->notificationObject.Get()) eng::Destroy(shown->GetEntity());
            // The erase returns the following bundle, so the step at the loop's end must be
            // skipped or one notice would miss its frame.
            it = notifications.erase(it);
            continue;
        }
        ++it;
    }
}

eng::Vector3 Notifications::ScreenPointOf(eng::Vector3 world, const GameCamera* on)
{
    // Falls back to the main camera; with no camera at all the world point is returned
    // unprojected.
    const eng::Camera* view = on != nullptr && on->cam.Get() != nullptr ? on->cam.Get() : eng::Camera::Main();
    return view != nullptr ? view->WorldToScreenPoint(world) : world;
}

void Notifications2d::SetPosition(Bundle& bundle, float y, GameCamera* on)
{
    eng::UiRect* rect = bundle.trans.Get();
    if (rect == nullptr) return;
    // The rise is added in map units before projection, so its length on screen follows the
    // camera.
    const eng::Vector3 at = ScreenPointOf(bundle.spawnPosition + eng::Vector3 { 0.0f, y, 0.0f }, on);
    rect->SetAnchoredPosition({ at.x, at.y });
}

void Notifications3d::SetPosition(Bundle& bundle, float y, GameCamera* on)
{
    eng::UiRect* rect = bundle.trans.Get();
    if (rect == nullptr) return;
    const eng::Vector3 at = ScreenPointOf(bundle.spawnPosition, on);
    // The rise is added after projection, in screen pixels: y = 10 lifts the notice by 10 at any
    // zoom.
    rect->SetAnchoredPosition({ at.x, at.y + y });
}

} // namespace korvun::game
