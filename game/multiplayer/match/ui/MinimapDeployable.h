#pragma once

#include "game/matchrecords/lobby/GiftCard.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <functional>

namespace eng {
class Image;
class Label;
class PanelGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {

class MinimapDeployment;

/// One card in the hand beside the opponent minimap: pressed, it follows the pointer as a token until it is let
/// go where the panel accepts it. A card the funds cannot pay for is shown greyed.
class MinimapDeployable final : public eng::Script,
                                public eng::IPointerDownHandler,
                                public eng::IPointerEnterHandler,
                                public eng::IPointerExitHandler {
    ENG_SCRIPT(MinimapDeployable, 0)

public:
    using Type = korvun::game::GiftCard::Type;
    /// The card's look while it can be paid and while it cannot.
    static constexpr eng::Color kAffordable { 1.0f, 1.0f, 1.0f, 1.0f };
    static constexpr eng::Color kUnaffordable { 0.45f, 0.45f, 0.45f, 1.0f };

    /// A card of that kind in the panel's card area.
    static MinimapDeployable& Build(eng::Transform& cardArea, MinimapDeployment& panel, Type type);
    /// The picture of a kind of card, by resource path.
    static const char* PictureOf(Type type);

    Type type() const { return m_type; }
    bool isDragging() const { return m_dragging; }
    bool isHover() const { return m_hover; }
    /// Asks the panel to take the card up, and when it does, dims the card and gives the pointer its token.
    void BeginDrag();
    /// Ends a drag, with the card undimmed and its token gone.
    void EndDrag();
    /// The state of the kind shown, greyed while the local funds are below the card's price.
    void UpdateGraphics();

    void OnPointerDown(eng::PointerEvent& event) override;
    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;

    eng::Handle<MinimapDeployment> deployment;
    eng::Handle<eng::UiRect> token;
    eng::Handle<eng::PanelGroup> canvas;
    eng::Handle<korvun::engine::StateSprite> stateSprite;
    eng::Handle<eng::Image> picture;
    float fadeLevel = 0.5f; ///< The card's alpha while it is dragged.

protected:
    void OnFrame() override;
    void OnDisabled() override;

private:
    void MoveTokenToPointer();

    Type m_type = Type::IntSoldier;
    bool m_dragging = false;
    bool m_hover = false;
};

/// The panel over the opponent minimap that a co-operative gift is dropped on: shown while a gift is dragged,
/// it hands the gift over only while the pointer is over it.
class MinimapDeploymentReceiver final : public eng::Script,
                                        public eng::IPointerEnterHandler,
                                        public eng::IPointerExitHandler {
    ENG_SCRIPT(MinimapDeploymentReceiver, 0)

public:
    using Type = korvun::game::GiftCard::Type;

    /// A hidden receiver stretched over the frame, drawn over what the frame already holds.
    static MinimapDeploymentReceiver& Build(eng::UiRect& frame);

    /// Waits for a card of that kind.
    void Show(Type type);
    void Hide();
    /// The card was let go: it is handed over when the pointer is over the receiver.
    void WasDropped();
    bool shown() const;

    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;

    bool mouseHover = false;
    Type expectedType = Type::IntSoldier;
    std::function<void(Type)> onWasDropped;
    eng::Handle<eng::Label> caption;

protected:
    void OnDestroyed() override;
};

} // namespace korvun::ui
