#pragma once

#include "game/view/CameraListening.h"
#include "game/view/Window.h"

#include "foundation/core/Counter.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Methods.h"

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>

namespace eng {
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::ui {
class UIArrow;
}

namespace korvun::game {

class GameCamera;
class ZoneController;

/// The message dialog of events, the game's start, the headquarters' loss and the large projects: a title, a
/// body and a picture, optionally tied to a zone that an arrow on the popup's edge points at. While one shows
/// the others wait in order; every accepted dialog holds the dialog and limited-interaction switches from its
/// acceptance until it hides, so game time stands still behind it. Nothing of it is saved.
class EventPopup final : public Window, public korvun::engine::Serializable {
    ENG_SCRIPT(EventPopup, 0)
    ENG_METHODS(OnOk)

public:
    enum class Category : int32_t { Default = 0 };

    /// One dialog.
    struct Bundle {
        Category category = Category::Default;
        std::string title;
        std::string body;
        std::string image;
        std::optional<eng::Vector2> pointAt;
        eng::Handle<ZoneController> zone;
        bool allowinteraction = true;
    };

    EventPopup();

    bool Show(const std::string& title, const std::string& body, const std::string& image, bool allowinteraction,
        Category category = Category::Default);
    /// Points at the zone's cached map position.
    bool Show(const std::string& title, const std::string& body, const std::string& image, ZoneController* zone,
        bool allowinteraction, Category category = Category::Default);
    /// True when the dialog shows at once; false when it was refused or waits behind the one shown.
    bool Show(const std::string& title, const std::string& body, const std::string& image,
        std::optional<eng::Vector2> pointAt, ZoneController* zone, bool allowinteraction, Category category);

    bool supressAllDialogs() const { return _supressAllDialogs; }
    /// Tutorial bubbles hold dialogs back while they show: the shown one closes and the waiting ones go.
    void SupressAllDialogs(bool doSupress);
    void CloseAll();
    /// Hides the popup without ending its dialog (the decision engine's forced pause); the last release shows
    /// the current dialog again.
    void VisuallyHide(bool hide);
    /// Some hide holds the popup out of sight.
    bool Hidden() const { return !hideAll.Available(); }
    bool PopUpQueueEmpty() const { return queue.empty(); }
    void UpdatePosition();
    /// The popup's place for the current dialog: just above the bottom band when its point lies in the upper
    /// middle of the screen, just below the top band when it lies in the lower middle, else the centre.
    eng::Vector2 ComputePopupPosition();
    /// The places just under the top band and just over the bottom band, from the laid-out sizes.
    void ComputeAnchors();
    /// Shows only the arrow on the side closest to the point.
    void UpdateArrow();
    /// The OK button.
    void OnOk();
    const Bundle* current() const { return currentBundle ? &*currentBundle : nullptr; }
    /// The arrow shown now: 0 right, 1 top, 2 left, 3 bottom; none when none shows.
    std::optional<int32_t> ShownArrow() const;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void Reflect(eng::Fields& fields) override;

    eng::Event<EventPopup&> OnClose;
    bool _supressAllDialogs = false;
    eng::Handle<GameCamera> camera;
    eng::Handle<korvun::ui::UIArrow> topArrow;
    eng::Handle<korvun::ui::UIArrow> bottomArrow;
    eng::Handle<korvun::ui::UIArrow> rightArrow;
    eng::Handle<korvun::ui::UIArrow> leftArrow;
    eng::Handle<eng::Image> cloak;
    eng::Handle<eng::UiRect> popup;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> body;
    korvun::engine::DynBitSet supressedCategories;
    std::optional<Bundle> currentBundle;
    std::list<Bundle> queue;
    /// Right, top, left, bottom.
    std::array<eng::Handle<korvun::ui::UIArrow>, 4> arrows;
    eng::Vector2 topAnchor;
    eng::Vector2 bottomAnchor;
    eng::Handle<eng::UiRect> topObject;
    eng::Handle<eng::UiRect> bottomObject;
    korvun::engine::Counter hideAll;
    float targety = 0.0f;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Configure(Bundle bundle);
    void ReleaseHolds();
    void WillHide();
    void DidHide();
    std::optional<float> PointScreenFraction() const;

    CameraListening m_listening;
    eng::Connection m_will_hide;
    eng::Connection m_did_hide;
};

} // namespace korvun::game
