#pragma once

#include "foundation/geometry/UIAnchors.h"
#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Label;
class PanelGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class AutoArrow;
}

namespace korvun::game {

class GameView;
class Tutorial;
class ZoneController;

/// The tutorial's speech bubble: pages of text, an arrow to what it talks about and, in one of its two
/// templates, an OK button. While it shows, the tutorial's cloak darkens the screen around its subject, event
/// dialogs are held back and, when it asks, game time stands still. It destroys itself once faded out; the step
/// that made it usually starts the next one from its hide event.
class TutorialPopup final : public eng::Script {
    ENG_SCRIPT(TutorialPopup, 0)
    ENG_METHODS(OnClick)

public:
    /// A bubble event: handlers run in the order added; a handler may clear the event while it runs.
    class Event {
    public:
        void Add(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }
        /// Replaces every handler by this one.
        Event& operator=(std::function<void()> handler);
        void Clear() { m_handlers.clear(); }
        explicit operator bool() const { return !m_handlers.empty(); }
        void Invoke();

    private:
        std::vector<std::function<void()>> m_handlers;
    };

    TutorialPopup();
    ~TutorialPopup() override;

    void SetText(std::vector<std::string> pages);
    /// The next page, or after the last one the fade-out.
    void AdvancePopup();
    /// Advances once, the first frame the condition holds: the bubble's update and click handlers are cleared
    /// then, so that nothing else moves it on.
    void AdvanceWhen(std::function<bool()> condition);
    void Show();
    void Hide();
    /// At fractions of the tutorial area: (0.5, 0.5) is its centre.
    void Position(float x, float y);
    /// Moves the bubble out of the way of a subject in the middle bands of the screen.
    void SetPositionToAvoidRect(eng::Vector2 world);
    void OnClick();
    /// The places under the top band and over the bottom band, from the laid-out sizes.
    void ComputeAnchors();

    void Fill();
    void Encase(const ZoneController& zone, bool blockClickEvents, std::optional<std::array<float, 4>> padding);
    void Encase(
        const eng::UiRect& target, bool blockClickEvents, std::optional<std::array<float, 4>> padding, bool showArrow);
    /// Two holes, the arrow on the rectangle.
    void Encase(const eng::UiRect& target, const ZoneController& zone, std::optional<std::array<float, 4>> padding);
    /// Two holes, the arrow on the zone.
    void Encase(const ZoneController& zone, const eng::UiRect& target, std::optional<std::array<float, 4>> padding);
    void EncaseFully(const ZoneController& a, const ZoneController& b, const ZoneController& target, bool block);
    void EncaseFully(const ZoneController& a, const eng::UiRect& b, const eng::UiRect& target, bool block);
    void EncaseFully(
        const ZoneController& a, const eng::UiRect& b, const korvun::engine::UIAnchors& target, bool block);
    void EncaseFully(
        const ZoneController& a, const ZoneController& b, const eng::Transform& target, float padding, bool block);
    void EncaseFully(
        const ZoneController& a, const eng::UiRect& b, const eng::Transform& target, float padding, bool block);
    void SplitEncase(const ZoneController& a, const ZoneController& b, const ZoneController& target);
    void SplitEncase(const ZoneController& a, const ZoneController& b, const eng::Transform& target, float padding);

    /// The arrow's aim: an interface element (none hides the arrow), a zone's anchors, anchors given, or a square
    /// of that side around an object. The bubble keeps its aim and points again whenever it moves or grows, as the
    /// arrow's pieces move with the bubble they start from.
    void PointArrowAt(const eng::UiRect* target);
    void PointArrowAt(const ZoneController& zone);
    void PointArrowAt(const korvun::engine::UIAnchors& target);
    void PointArrowAt(const eng::Transform& target, float padding);

    /// The page shown now.
    const std::string& CurrentPage() const;
    float Alpha() const;
    bool HoldsPause() const { return calledAutopause; }

    void Reflect(eng::Fields& fields) override;

    Event OnPopupShow;
    Event OnPopupHide;
    Event OnPopupClick;
    Event OnPopupUpdate;
    eng::Handle<eng::Label> body;
    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::PanelGroup> panelGroup;
    korvun::engine::OwnedFader fader;
    eng::Handle<GameView> gameView;
    eng::Handle<Tutorial> tutorial;
    eng::Handle<korvun::engine::AutoArrow> arrow;
    bool ignoreClickEvents = false;
    bool autopause = true;
    std::vector<std::string> text;
    int32_t textIndex = 0;
    bool calledAutopause = false;
    bool lockZoom = true;
    eng::Handle<eng::UiRect> topObject;
    eng::Handle<eng::UiRect> bottomObject;
    eng::Vector2 topAnchor;
    eng::Vector2 bottomAnchor;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// Grows the bubble until its body holds the page shown; it never shrinks below its authored size.
    void FitToText();
    void DidShow();
    void DidHide();
    /// Points the arrow again at its aim, from where the bubble stands now.
    void Reaim();

    eng::Connection m_did_show;
    eng::Connection m_did_hide;
    bool m_hidden = false; ///< The fade-out has finished once: the bubble is on its way out.
    /// What the arrow was last pointed at; a copy of the bubble keeps it, and points from where it stands.
    struct Aim {
        enum class Kind { None, Nothing, Element, Zone, Anchors, Object };
        Kind kind = Kind::None; ///< None: never aimed, so moving the bubble leaves its arrow alone.
        eng::Handle<eng::UiRect> element;
        eng::Handle<ZoneController> zone;
        korvun::engine::UIAnchors anchors;
        eng::Handle<eng::Entity> object;
        float padding = 0.0f;
    };
    Aim m_aim;
};

} // namespace korvun::game
