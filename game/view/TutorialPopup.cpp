/*
 * Runs a speech bubble from its first page to its own destruction. SetText loads the pages, Show
 * starts the fade-in, and clicks or a per-frame condition lead to AdvancePopup until the pages run
 * out and Hide starts the fade-out. Work that must wait for the end of a fade sits in DidShow and
 * DidHide, which the fader calls. Show holds event dialogs back and DidShow may retain the
 * menu-shown state; DidHide gives both back, or OnDestroyed when the fade-out never finished. The
 * encasing methods cut the tutorial's shared cloak and record an aim, which Reaim applies again
 * after a move or growth.
 */
#include "game/view/TutorialPopup.h"

#include "game/view/AutoArrow.h"
#include "game/view/Cloak.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/RectPlacement.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"
#include "game/world/ZoneController.h"

#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <cmath>

#include <algorithm>

namespace korvun::game {

using korvun::engine::Cloak;
using korvun::engine::Fader;

namespace {

constexpr float kShowSpeed = 7.5f;

// Null when the bubble has no tutorial or the tutorial has no cloak. Callers then skip only the
// cloak; the arrow and the fade still work.
Cloak* CloakOf(const TutorialPopup& bubble)
{
    const Tutorial* owner = bubble.tutorial.Get();
    return owner != nullptr ? owner->cloak.Get() : nullptr;
}

} // namespace

// Assigning an empty function leaves no handler, so the event tests false and, for OnPopupClick, a
// click turns the page again.
TutorialPopup::Event& TutorialPopup::Event::operator=(std::function<void()> handler)
{
    m_handlers.clear();
    if (handler) m_handlers.push_back(std::move(handler));
    return *this;
}

void TutorialPopup::Event::Invoke()
{
    // A handler may clear the event or add to it; the ones present when it was raised run once each.
    const std::vector<std::function<void()>> running = m_handlers;
    for (const std::function<void()>& handler : running)
        handler();
}

TutorialPopup::TutorialPopup() = default;
TutorialPopup::~TutorialPopup() = default;

void TutorialPopup::Reflect(eng::Fields& f)
{
    f.Add("body", body);
    f.Add("rect", rect);
    f.Add("panelGroup", panelGroup);
    f.Add("gameView", gameView);
    f.Add("tutorial", tutorial);
    f.Add("arrow", arrow);
    f.Add("ignoreClickEvents", ignoreClickEvents);
    f.Add("topObject", topObject);
    f.Add("bottomObject", bottomObject);
}

// Without a panel group there is no fader: Show and Hide then fade nothing, and DidShow and
// DidHide are not called.
void TutorialPopup::OnCreated()
{
    if (eng::PanelGroup* group = panelGroup.Get()) {
        fader.Emplace(*group, 0.0f);
        fader->showSpeed = kShowSpeed;
        m_did_show = fader->OnDidShow.Connect([this](Fader&) { DidShow(); });
        m_did_hide = fader->OnDidHide.Connect([this](Fader&) { DidHide(); });
    }
    ComputeAnchors();
}

void TutorialPopup::ComputeAnchors()
{
    eng::UiRect* panel = rect.Get();
    if (panel == nullptr) return;
    // Layout may not have sized the panel and the bands at creation: the anchors follow the laid-out sizes.
    const korvun::engine::RectPlacement::BandAnchors anchors = korvun::engine::RectPlacement::AnchorsBetweenBands(
        *panel, topObject.Get(), bottomObject.Get(), { topAnchor, bottomAnchor });
    topAnchor = anchors.top;
    bottomAnchor = anchors.bottom;
}

void TutorialPopup::OnDestroyed()
{
    fader.Reset();
    // A bubble taken away before its fade-out ended still gives back what it held.
    if (!m_hidden) {
        if (GameView* view = gameView.Get())
            if (EventPopup* dialogs = view->eventPopup.Get()) dialogs->SupressAllDialogs(false);
        // calledAutopause is set where DidShow retains, so a bubble destroyed before its fade-in
        // ended has nothing to release here.
        if (autopause && calledAutopause) GlobalState::IsMenuShown().Release();
        calledAutopause = false;
    }
}

void TutorialPopup::SetText(std::vector<std::string> pages)
{
    text = std::move(pages);
    if (eng::Label* shown = body.Get()) shown->SetText(text.empty() ? std::string() : text.front());
    // textIndex is the page to show next, one past the page shown. With three pages it starts at
    // 1, two advances show text[1] and text[2], and the third finds 3 >= 3 and hides. An empty
    // list shows an empty body and hides on the first advance.
    textIndex = 1;
    FitToText();
}

void TutorialPopup::FitToText()
{
    eng::Label* shown = body.Get();
    eng::UiRect* panel = rect.Get();
    eng::UiRect* text_area = shown != nullptr ? shown->GetEntity().Get<eng::UiRect>() : nullptr;
    if (panel == nullptr || text_area == nullptr) return;
    // The margins are a difference of two laid-out sizes, so the layout has to be current before
    // either is read.
    panel->ForceUpdate();
    // The body stretches with the bubble inside fixed margins, so the bubble is the text's height plus them.
    const float margins = panel->Size().y - text_area->Size().y;
    const float needed = std::ceil(shown->PreferredHeight()) + margins;
    if (needed > panel->Size().y) {
        panel->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, needed);
        panel->ForceUpdate();
        Reaim();
    }
}

// Before SetText the index is 0 and is read as page 0 instead of going below zero. With no such
// page the result refers to a static empty string, so the reference stays valid.
const std::string& TutorialPopup::CurrentPage() const
{
    static const std::string none;
    const size_t shown = textIndex > 0 ? static_cast<size_t>(textIndex - 1) : 0;
    return shown < text.size() ? text[shown] : none;
}

void TutorialPopup::AdvancePopup()
{
    if (textIndex >= static_cast<int32_t>(text.size())) {
        Hide();
        return;
    }
    if (eng::Label* shown = body.Get()) shown->SetText(text[static_cast<size_t>(textIndex)]);
    ++textIndex;
    FitToText();
}

// Replaces the update handlers set earlier. OnFrame tests the condition even during the fade-in,
// so it may hold before the bubble is fully visible.
void TutorialPopup::AdvanceWhen(std::function<bool()> condition)
{
    OnPopupUpdate = [this, condition = std::move(condition)] {
        if (!condition()) return;
        // Clearing destroys the stored copy of this very handler; it can go on using its captures
        // because Invoke runs its own copy.
        OnPopupUpdate.Clear();
        OnPopupClick.Clear();
        AdvancePopup();
    };
}

// Dialogs are held back from the start of the fade-in, while the pause waits for DidShow.
void TutorialPopup::Show()
{
    if (GameView* view = gameView.Get())
        if (EventPopup* dialogs = view->eventPopup.Get()) dialogs->SupressAllDialogs(true);
    if (Cloak* overlay = CloakOf(*this)) overlay->Show();
    if (fader) fader->FadeIn();
}

// Only starts the fade. The pause, the dialogs and the object itself are dealt with in DidHide
// once it ends.
void TutorialPopup::Hide()
{
    if (fader) fader->FadeOut();
}

float TutorialPopup::Alpha() const
{
    const eng::PanelGroup* group = panelGroup.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

// Turns the fractions into an offset from the area's centre. In an area 1000 wide, x = 0.9 asks
// for 400, but a panel 300 wide has only (1000 - 300) / 2 = 350 to either side, so it lands at
// 350.
void TutorialPopup::Position(float x, float y)
{
    eng::UiRect* panel = rect.Get();
    if (panel == nullptr) return;
    const eng::UiRect* area = korvun::engine::RectPlacement::ParentOf(*panel);
    const eng::Vector2 size = area != nullptr ? area->Size() : eng::Vector2 {};
    // A place near an edge still keeps the whole panel on the screen, so none of its text is cut off.
    const eng::Vector2 own = panel->Size();
    const auto inside = [](float at, float room, float extent) {
        // A panel larger than its area gets no free room and is centred; a negative value would
        // hand std::clamp its bounds in the wrong order.
        const float free = std::max(0.0f, (room - extent) / 2.0f);
        return std::clamp(at, -free, free);
    };
    panel->SetAnchoredPosition(
        { inside(size.x * x - size.x / 2.0f, size.x, own.x), inside(size.y * y - size.y / 2.0f, size.y, own.y) });
    Reaim();
}

// Compares the subject's height on the screen as a fraction: at 648 of 1080 pixels it is 0.6 and
// the bubble goes to the bottom anchor, at 432 it is 0.4 and it goes to the top one. Below 0.3 or
// above 0.7 the bubble keeps its place. Only the vertical position changes.
void TutorialPopup::SetPositionToAvoidRect(eng::Vector2 world)
{
    const eng::Camera* camera = eng::Camera::Main();
    const float height = static_cast<float>(eng::Screen::Height());
    eng::UiRect* panel = rect.Get();
    if (camera == nullptr || height <= 0.0f || panel == nullptr) return;
    const float f = camera->WorldToScreenPoint({ world.x, world.y, 0.0f }).y / height;
    ComputeAnchors();
    const eng::Vector2 place = panel->AnchoredPosition();
    if (f > 0.5f && f < 0.7f)
        panel->SetAnchoredPosition({ place.x, bottomAnchor.y });
    else if (f > 0.3f && f < 0.5f)
        panel->SetAnchoredPosition({ place.x, topAnchor.y });
    Reaim();
}

void TutorialPopup::OnClick()
{
    // Clicks count only at full alpha, so one made during a fade can neither skip a page nor
    // advance a bubble that is already leaving.
    if (Alpha() < 1.0f || ignoreClickEvents) return;
    korvun::engine::SoundController::Click();
    // A click handler replaces the page turn; it has to call AdvancePopup itself if the bubble
    // should move on.
    if (OnPopupClick)
        OnPopupClick.Invoke();
    else
        AdvancePopup();
}

void TutorialPopup::OnFrame()
{
    if (OnPopupUpdate) OnPopupUpdate.Invoke();
}

void TutorialPopup::DidShow()
{
    // The flag limits the bubble to one Retain even if the fader reports again, matching the
    // single Release on the way out.
    if (autopause && fader && fader->IsFullyVisible() && !calledAutopause) {
        calledAutopause = true;
        GlobalState::IsMenuShown().Retain();
    }
    if (OnPopupShow) OnPopupShow.Invoke();
}

void TutorialPopup::DidHide()
{
    if (m_hidden) return;
    // Set before the rest so that neither a second report nor OnDestroyed gives the holds back
    // twice.
    m_hidden = true;
    if (GameView* view = gameView.Get())
        if (EventPopup* dialogs = view->eventPopup.Get()) dialogs->SupressAllDialogs(false);
    if (autopause && calledAutopause) GlobalState::IsMenuShown().Release();
    calledAutopause = false;
    OnPopupUpdate.Clear();
    // Runs after the dialogs and the pause were given back: a handler that shows the next bubble
    // takes new holds, which this one would otherwise undo.
    if (OnPopupHide) OnPopupHide.Invoke();
    eng::Engine::Current().Destroy(GetEntity());
}

// Null is recorded as Nothing, not None, so Reaim actively clears the arrow instead of leaving it
// alone.
void TutorialPopup::PointArrowAt(const eng::UiRect* target)
{
    m_aim = {};
    m_aim.kind = target != nullptr ? Aim::Kind::Element : Aim::Kind::Nothing;
    if (target != nullptr) m_aim.element = const_cast<eng::UiRect&>(*target);
    Reaim();
}

// Keeps the zone, not its anchors: Reaim asks for them each time, whereas anchors passed in
// directly are stored as given.
void TutorialPopup::PointArrowAt(const ZoneController& zone)
{
    m_aim = {};
    m_aim.kind = Aim::Kind::Zone;
    m_aim.zone = const_cast<ZoneController&>(zone);
    Reaim();
}

void TutorialPopup::PointArrowAt(const korvun::engine::UIAnchors& target)
{
    m_aim = {};
    m_aim.kind = Aim::Kind::Anchors;
    m_aim.anchors = target;
    Reaim();
}

void TutorialPopup::PointArrowAt(const eng::Transform& target, float padding)
{
    m_aim = {};
    m_aim.kind = Aim::Kind::Object;
    m_aim.object = const_cast<eng::Entity&>(target.GetEntity());
    m_aim.padding = padding;
    Reaim();
}

// An aim whose target no longer exists leaves the arrow as it last was.
void TutorialPopup::Reaim()
{
    korvun::engine::AutoArrow* pointer = arrow.Get();
    if (pointer == nullptr || m_aim.kind == Aim::Kind::None) return;
    // The arrow starts from the bubble, so the panel's new place must be laid out before the arrow
    // is computed.
    if (eng::UiRect* panel = rect.Get()) panel->ForceUpdate();
    switch (m_aim.kind) {
    case Aim::Kind::None:
        break;
    case Aim::Kind::Nothing:
        pointer->PointAt(static_cast<const eng::UiRect*>(nullptr));
        break;
    case Aim::Kind::Element:
        if (const eng::UiRect* element = m_aim.element.Get()) pointer->PointAt(element);
        break;
    case Aim::Kind::Zone:
        if (const ZoneController* zone = m_aim.zone.Get()) pointer->PointAt(zone->GetAnchors());
        break;
    case Aim::Kind::Anchors:
        pointer->PointAt(m_aim.anchors);
        break;
    case Aim::Kind::Object:
        if (const eng::Entity* object = m_aim.object.Get()) pointer->PointAt(object->GetTransform(), m_aim.padding);
        break;
    }
}

void TutorialPopup::Fill()
{
    if (Cloak* overlay = CloakOf(*this)) overlay->Fill();
    PointArrowAt(static_cast<const eng::UiRect*>(nullptr));
}

void TutorialPopup::Encase(const ZoneController& zone, bool block, std::optional<std::array<float, 4>> padding)
{
    if (Cloak* overlay = CloakOf(*this)) {
        // The cloak is shared by the tutorial's bubbles, so the padding is set even when absent,
        // replacing what an earlier step left.
        overlay->SetPadding(padding);
        overlay->Encase(zone.polygon, block);
    }
    PointArrowAt(zone);
}

void TutorialPopup::Encase(
    const eng::UiRect& target, bool block, std::optional<std::array<float, 4>> padding, bool showArrow)
{
    if (Cloak* overlay = CloakOf(*this)) {
        overlay->SetPadding(padding);
        overlay->Encase(target, block);
    }
    // Without showArrow the previous aim stays in force; it is not cleared.
    if (showArrow) PointArrowAt(&target);
}

void TutorialPopup::Encase(
    const eng::UiRect& target, const ZoneController& zone, std::optional<std::array<float, 4>> padding)
{
    if (Cloak* overlay = CloakOf(*this)) {
        overlay->SetPadding(padding);
        overlay->Encase(target, zone.polygon);
    }
    PointArrowAt(&target);
}

// Cuts the same two holes as the overload above; the order of the arguments decides only where the
// arrow points.
void TutorialPopup::Encase(
    const ZoneController& zone, const eng::UiRect& target, std::optional<std::array<float, 4>> padding)
{
    if (Cloak* overlay = CloakOf(*this)) {
        overlay->SetPadding(padding);
        overlay->Encase(target, zone.polygon);
    }
    PointArrowAt(zone);
}

// The arrow's target is independent of the two encased shapes and may be a third zone.
void TutorialPopup::EncaseFully(
    const ZoneController& a, const ZoneController& b, const ZoneController& target, bool block)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->EncaseFully(a.polygon, b.polygon, block);
    PointArrowAt(target);
}

void TutorialPopup::EncaseFully(const ZoneController& a, const eng::UiRect& b, const eng::UiRect& target, bool block)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->EncaseFully(b, a.polygon, block);
    PointArrowAt(&target);
}

void TutorialPopup::EncaseFully(
    const ZoneController& a, const eng::UiRect& b, const korvun::engine::UIAnchors& target, bool block)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->EncaseFully(b, a.polygon, block);
    PointArrowAt(target);
}

void TutorialPopup::EncaseFully(
    const ZoneController& a, const ZoneController& b, const eng::Transform& target, float padding, bool block)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->EncaseFully(a.polygon, b.polygon, block);
    PointArrowAt(target, padding);
}

void TutorialPopup::EncaseFully(
    const ZoneController& a, const eng::UiRect& b, const eng::Transform& target, float padding, bool block)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->EncaseFully(b, a.polygon, block);
    PointArrowAt(target, padding);
}

// Uses the cloak's two-polygon Encase rather than its EncaseFully, and has no choice about
// blocking clicks.
void TutorialPopup::SplitEncase(const ZoneController& a, const ZoneController& b, const ZoneController& target)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->Encase(a.polygon, b.polygon);
    PointArrowAt(target);
}

void TutorialPopup::SplitEncase(
    const ZoneController& a, const ZoneController& b, const eng::Transform& target, float padding)
{
    if (Cloak* overlay = CloakOf(*this)) overlay->Encase(a.polygon, b.polygon);
    PointArrowAt(target, padding);
}

} // namespace korvun::game
