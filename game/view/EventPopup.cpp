/*
 * Shows dialogs one at a time, if wanted with an arrow to a map point. Show packs a request into a
 * bundle and either configures and opens the window or queues the bundle; the fader's hide events
 * then release the holds and bring up the next one. An accepted bundle takes one hold on the
 * dialog switch and one on limited interaction, and that pair has to be given back when it leaves.
 * currentBundle stays set until the hide has finished, and targety carries the wanted height to
 * OnFrame, which glides the panel there.
 */
#include "game/view/EventPopup.h"

#include "game/view/GameCamera.h"
#include "game/view/GameView.h"
#include "game/view/RectPlacement.h"
#include "game/view/ScreenSpace.h"
#include "game/view/Tutorial.h"
#include "game/view/UIArrow.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/ImageLoader.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Fader;
using korvun::engine::Log;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
/// Below this many units from its target height the popup stops gliding and jumps there.
constexpr float kSnapDistance = 2.0f;
// The share of the remaining gap covered per second: with a gap of 100 units and a frame of 0.02 s
// the popup moves 100 x 0.02 x 4 = 8 units. The steps shrink with the gap, which is why the last
// bit is a jump.
constexpr float kGlideRate = 4.0f;

/// The world point as the interface sees it: through the screen-space service, else the main camera.
eng::Vector3 ToScreen(eng::Vector2 world)
{
    const eng::Vector3 point { world.x, world.y, 0.0f };
    if (const korvun::engine::ScreenSpace* service = korvun::engine::ScreenSpace::sharedInstance())
        return service->WorldToScreenSpace(point);
    if (const eng::Camera* main = eng::Camera::Main()) return main->WorldToScreenPoint(point);
    // With neither a service nor a main camera the world point is returned unchanged.
    return point;
}

} // namespace

EventPopup::EventPopup()
    : hideAll(0, "EventPopup")
{
}

void EventPopup::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("camera", camera);
    f.Add("topArrow", topArrow);
    f.Add("bottomArrow", bottomArrow);
    f.Add("rightArrow", rightArrow);
    f.Add("leftArrow", leftArrow);
    f.Add("cloak", cloak);
    f.Add("popup", popup);
    f.Add("image", image);
    f.Add("title", title);
    f.Add("body", body);
    f.Add("topObject", topObject);
    f.Add("bottomObject", bottomObject);
}

void EventPopup::OnCreated()
{
    Window::OnCreated();
    Log::Debug("Event popup at {0}", korvun::Utils::GetObjectPath(&GetEntity()));
    if (Fader* own = fader()) {
        m_will_hide = own->OnWillHide.Connect([this](Fader&) { WillHide(); });
        m_did_hide = own->OnDidHide.Connect([this](Fader&) { DidHide(); });
    }
    // A camera change sets a new target height and picks the arrow anew; the panel itself is moved
    // later, by OnFrame.
    m_listening.Listen(camera.Get(), [this](GameCamera&) {
        UpdatePosition();
        UpdateArrow();
    });
    // The popup hides the world behind it, and leaves the map's interface, the camera and the game's time alone.
    SetOptions(false, false, false, false, true, false);
    // The order is a rule: UpdateArrow ties index 0 to 0 degrees, 1 to 90, 2 to 180 and 3 to -90,
    // and ShownArrow returns the same index.
    arrows = { rightArrow, topArrow, leftArrow, bottomArrow };
    ComputeAnchors();
    for (auto& arrow : arrows)
        if (korvun::ui::UIArrow* shown = arrow.Get()) shown->GetEntity().SetActive(false);
}

void EventPopup::ComputeAnchors()
{
    eng::UiRect* panel = popup.Get();
    if (panel == nullptr) return;
    // Layout may not have sized the panel and the bands at creation: the anchors follow the laid-out sizes.
    const korvun::engine::RectPlacement::BandAnchors anchors = korvun::engine::RectPlacement::AnchorsBetweenBands(
        *panel, topObject.Get(), bottomObject.Get(), { topAnchor, bottomAnchor });
    topAnchor = anchors.top;
    bottomAnchor = anchors.bottom;
}

void EventPopup::OnDestroyed()
{
    m_listening.Stop();
    // Dialogs still held when the screen goes give their holds back.
    if (currentBundle) ReleaseHolds();
    for (size_t i = 0; i < queue.size(); ++i)
        ReleaseHolds();
    queue.clear();
    currentBundle.reset();
    Window::OnDestroyed();
}

bool EventPopup::Show(const std::string& heading, const std::string& text, const std::string& picture,
    bool allowinteraction, Category category)
{
    return Show(heading, text, picture, std::nullopt, nullptr, allowinteraction, category);
}

bool EventPopup::Show(const std::string& heading, const std::string& text, const std::string& picture,
    ZoneController* zone, bool allowinteraction, Category category)
{
    std::optional<eng::Vector2> point;
    if (zone != nullptr) point = zone->position();
    return Show(heading, text, picture, point, zone, allowinteraction, category);
}

bool EventPopup::Show(const std::string& heading, const std::string& text, const std::string& picture,
    std::optional<eng::Vector2> pointAt, ZoneController* zone, bool allowinteraction, Category category)
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    if (tutorial != nullptr && tutorial->Active()) {
        Log::Verbose(
            "Attempted to display popup '{0}' whilst tutorial was running module {1}. Popup was not displayed.",
            heading, std::string(Tutorial::ModuleName(tutorial->CurrentModule())));
        return false;
    }
    // The refusals all come before the holds are taken, so a refused dialog has nothing to give
    // back.
    if (_supressAllDialogs || supressedCategories.Contains(category)) return false;
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    // Taken at once, even for a dialog that will just wait in the queue. WillHide gives the pair
    // back for a shown dialog; CloseAll and OnDestroyed do so for the queued ones they drop.
    GlobalState::IsDialogShown().Retain();
    GlobalState::LimitedInteraction().Retain();
    Bundle bundle;
    bundle.category = category;
    bundle.title = heading;
    bundle.body = text;
    bundle.image = picture;
    bundle.pointAt = pointAt;
    if (zone != nullptr) bundle.zone = *zone;
    bundle.allowinteraction = allowinteraction;
    // currentBundle covers the time when a dialog is configured but the window is neither open nor
    // fading. The false returned here means queued, not refused: the dialog still comes up from
    // DidHide.
    if (IsOpen() || IsFading() || currentBundle) {
        queue.push_back(std::move(bundle));
        return false;
    }
    Configure(std::move(bundle));
    Open();
    return true;
}

// Fills the window from the bundle before it opens. The bundle is moved into currentBundle first,
// and everything below reads it from there, since the parameter is empty afterwards.
void EventPopup::Configure(Bundle bundle)
{
    currentBundle = std::move(bundle);
    const Bundle& shown = *currentBundle;
    if (eng::Label* line = title.Get()) line->SetText(shown.title);
    if (eng::Label* line = body.Get()) line->SetText(shown.body);
    // A popup hidden for a held decision keeps its blocker down too, so the map under it stays answerable; one
    // whose hides were all released while no dialog stood shows again with the next.
    if (eng::UiRect* panel = popup.Get()) panel->GetEntity().SetActive(!Hidden());
    if (eng::Image* blocker = cloak.Get()) blocker->GetEntity().SetActive(!shown.allowinteraction && !Hidden());
    const eng::Vector2 place = ComputePopupPosition();
    targety = place.y;
    // The panel is put straight on its target, so a new dialog does not glide in from where the
    // last one stood.
    if (eng::UiRect* panel = popup.Get()) panel->SetAnchoredPosition(place);
    if (shown.pointAt) {
        UpdatePosition();
        UpdateArrow();
    } else {
        for (auto& arrow : arrows)
            if (korvun::ui::UIArrow* hidden = arrow.Get()) hidden->GetEntity().SetActive(false);
    }
    if (eng::Image* picture = image.Get()) {
        // A scenario's dialogs may name pictures of its own images folder; the game's own are packaged resources.
        const WorldController* running = world();
        const std::string images_folder = running != nullptr && running->launch().scenario != nullptr
            ? running->launch().scenario->GetImagesDirectory()
            : std::string();
        picture->sprite = shown.image.empty()
            ? nullptr
            : com::korvunworks::foundation::ImageLoader::Load(shown.image,
                images_folder.empty() ? std::optional<std::string_view>()
                                      : std::optional<std::string_view>(images_folder),
                picture->sprite);
        if (picture->sprite == nullptr)
            Log::Warning("ZonePopup image '{0}' is not found. Popup title: '{1}'.", shown.image, shown.title);
        picture->GetEntity().SetActive(picture->sprite != nullptr);
    }
    // Looked up again here because the bundle may have waited in the queue since Show stored the
    // zone.
    if (ZoneController* zone = shown.zone.Get())
        if (WorldController* running = world()) running->SetZoneSelected(zone, FailReason::None, true);
}

// The point's height on the screen as a share of the screen's height: a screen y of 600 on a
// height of 1000 gives 0.6. There is none without a point, or when the screen has no height to
// divide by.
std::optional<float> EventPopup::PointScreenFraction() const
{
    if (!currentBundle || !currentBundle->pointAt) return std::nullopt;
    const float height = static_cast<float>(eng::Screen::Height());
    if (height <= 0.0f) return std::nullopt;
    return ToScreen(*currentBundle->pointAt).y / height;
}

// Chooses the panel's offset from where the point stands on the screen: a fraction of 0.6 gives
// the bottom anchor, 0.4 the top anchor, and 0.2 or 0.9 the zero offset, as does a dialog without
// a point. The anchors are computed anew first, so the choice uses the current layout.
eng::Vector2 EventPopup::ComputePopupPosition()
{
    ComputeAnchors();
    const std::optional<float> f = PointScreenFraction();
    if (!f) return {};
    if (*f > 0.5f && *f < 0.7f) return bottomAnchor;
    if (*f > 0.3f && *f < 0.5f) return topAnchor;
    return {};
}

void EventPopup::UpdatePosition()
{
    targety = ComputePopupPosition().y;
}

void EventPopup::OnFrame()
{
    if (!IsOpen() && !IsFading()) return;
    eng::UiRect* panel = popup.Get();
    if (panel == nullptr) return;
    eng::Vector2 place = panel->AnchoredPosition();
    // The exact comparison works because the snap below assigns targety itself, so the glide does
    // come to rest.
    if (place.y == targety) return;
    const float gap = targety - place.y;
    place.y = std::fabs(gap) < kSnapDistance ? targety : place.y + gap * eng::Time::deltaTime() * kGlideRate;
    panel->SetAnchoredPosition(place);
    // The panel has moved against the point, so another side may now face it.
    UpdateArrow();
}

// Aims each arrow at the point and keeps the one whose angle is nearest to its own side's
// direction. If all four read 80 degrees, right is off by 80, top by 10, left by 100 and bottom by
// 170, so top is shown.
void EventPopup::UpdateArrow()
{
    if (!currentBundle || !currentBundle->pointAt) return;
    const eng::Vector3 point { currentBundle->pointAt->x, currentBundle->pointAt->y, 0.0f };
    std::optional<size_t> best;
    float smallest = 0.0f;
    for (size_t side = 0; side < arrows.size(); ++side) {
        korvun::ui::UIArrow* arrow = arrows[side].Get();
        if (arrow == nullptr) continue;
        arrow->PointAt(point);
        const float a = arrow->angle() * kDegreesPerRadian;
        // The left side lies at both 180 and -180 degrees, so it is measured from the absolute
        // angle: 170 and -170 are both off by 10.
        const float deviation = side == 0 ? std::fabs(a)
            : side == 1                   ? std::fabs(a - 90.0f)
            : side == 2                   ? 180.0f - std::fabs(a)
                                          : std::fabs(a + 90.0f);
        // On a tie the earlier side in the array stays chosen.
        if (!best || deviation < smallest) {
            best = side;
            smallest = deviation;
        }
    }
    // The arrows are all switched off before one is switched on, so two sides never show together.
    for (auto& arrow : arrows)
        if (korvun::ui::UIArrow* hidden = arrow.Get()) hidden->GetEntity().SetActive(false);
    if (!best) return;
    korvun::ui::UIArrow& chosen = *arrows[*best].Get();
    chosen.GetEntity().SetActive(true);
    chosen.PointAt(point);
}

// The index of the first arrow switched on: 0 right, 1 top, 2 left, 3 bottom; none when no arrow
// is on.
std::optional<int32_t> EventPopup::ShownArrow() const
{
    for (size_t side = 0; side < arrows.size(); ++side)
        if (const korvun::ui::UIArrow* arrow = arrows[side].Get(); arrow != nullptr && arrow->GetEntity().ActiveSelf())
            return static_cast<int32_t>(side);
    return std::nullopt;
}

void EventPopup::OnOk()
{
    if (IsOpen()) CloseWithSound();
}

void EventPopup::ReleaseHolds()
{
    GlobalState::IsDialogShown().Release();
    GlobalState::LimitedInteraction().Release();
}

void EventPopup::WillHide()
{
    // Listeners run before the release, so during OnClose this dialog's holds are still in place.
    OnClose.Invoke(*this);
    // The bundle itself is kept until DidHide, so a Show during the fade-out queues instead of
    // overwriting it.
    if (currentBundle) ReleaseHolds();
}

void EventPopup::DidHide()
{
    // Cleared first, so the window counts as free when the queue is empty. The next bundle took
    // its holds in Show, and none are taken again here.
    currentBundle.reset();
    if (queue.empty()) return;
    Bundle next = std::move(queue.front());
    queue.pop_front();
    Configure(std::move(next));
    Open();
}

void EventPopup::SupressAllDialogs(bool doSupress)
{
    // Set before closing, so with suppression on, a Show made while the dialogs close is already
    // refused.
    _supressAllDialogs = doSupress;
    CloseAll();
}

void EventPopup::CloseAll()
{
    // A dropped dialog that never showed gives its holds back now; the shown one gives them back as it hides.
    for (size_t i = 0; i < queue.size(); ++i)
        ReleaseHolds();
    // Emptied before Close, so that DidHide finds nothing to open next.
    queue.clear();
    // A dialog still fading in counts as open and is closed as well. One fading out is left to
    // finish, as its hide is already under way.
    if (IsOpen() || (IsFading() && fader() != nullptr && fader()->IsFadingIn())) {
        Close();
        return;
    }
    // A bundle whose window is neither open nor fading has no hide coming that would release its
    // holds, so they are given back here.
    if (currentBundle && !IsFading()) {
        ReleaseHolds();
        currentBundle.reset();
    }
}

// Hides the panel and blocker without closing the dialog: the bundle, its holds and the queue
// stay. Hides are counted, so after two hides the first release leaves the popup hidden and the
// second brings it back.
void EventPopup::VisuallyHide(bool hide)
{
    if (hide) {
        hideAll.Retain();
        if (eng::UiRect* panel = popup.Get()) panel->GetEntity().SetActive(false);
        if (eng::Image* blocker = cloak.Get()) blocker->GetEntity().SetActive(false);
        return;
    }
    hideAll.Release();
    // Without a current dialog nothing is switched on here; Configure sets both objects when the
    // next one comes.
    if (!hideAll.Available() || !currentBundle) return;
    if (eng::UiRect* panel = popup.Get()) panel->GetEntity().SetActive(true);
    if (eng::Image* blocker = cloak.Get()) blocker->GetEntity().SetActive(!currentBundle->allowinteraction);
}

void EventPopup::Serialize(korvun::engine::Context&, korvun::engine::Phase)
{
    // Nothing is kept: dialogs waiting when a game is saved are not shown after it is loaded.
}

} // namespace korvun::game
