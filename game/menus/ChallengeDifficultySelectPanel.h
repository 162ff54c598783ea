#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class UiRect;
class Button;
class Graphic;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class LaunchData;

/// One selectable panel of a choice between two kinds of game: a weekly challenge of the challenge selection, or
/// the realistic or arcade play of a standard game. It lights up while the pointer is over it.
class ChallengeDifficultySelectPanel : public eng::Script,
                                       public eng::IPointerEnterHandler,
                                       public eng::IPointerExitHandler {
    ENG_SCRIPT(ChallengeDifficultySelectPanel, 0)

public:
    /// A graphic's colours lit and unlit; the unlit one is the graphic's own when the panel is made.
    struct GraphicColourTransitionDefinition {
        eng::Handle<eng::Graphic> graphic;
        eng::Color highlightedColor { 1, 1, 1, 1 };
        eng::Color unhighlightedColor { 1, 1, 1, 1 };

        void InitialiseFromColor();
        void SetHighlighted(bool isHighlighted) const;
    };

    std::vector<GraphicColourTransitionDefinition> highlightedGraphicsOnHover;
    eng::Handle<eng::Image> adviserPreview;
    eng::Handle<eng::Image> levelPreview;
    eng::Handle<eng::Image> trophyIcon;
    eng::Handle<eng::Label> operationName;
    eng::Handle<eng::Label> timesCompletedText;
    bool isHovered = false;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> subtitle;
    std::vector<eng::Handle<eng::Label>> bullets;
    /// The whole panel's tap target.
    eng::Handle<eng::Button> button;

    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;
    /// Unlit again.
    void Reset();
    void UpdateHoveredGraphics() const;
    /// A panel's box between the anchors whose background is its tap target.
    struct Box {
        eng::UiRect* rect = nullptr;
        eng::Image* background = nullptr;
        eng::Button* tap = nullptr;
    };
    static Box AddBox(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
    /// The box's background as this panel's tap target, lit on hover.
    void UseBackgroundOf(const Box& box);
    /// Title, subtitle and three bullet lines from five English texts.
    void ConfigureWithArcadeStrings(const std::array<std::string, 5>& strings);

protected:
    void OnCreated() override;
};

/// The phone's panel of a weekly challenge: the trophy drawn empty until it is won, and the player's record.
class ChallengeDifficultySelectPanel2d final : public ChallengeDifficultySelectPanel {
    ENG_SCRIPT(ChallengeDifficultySelectPanel2d, 0)

public:
    eng::Handle<eng::Image> trophyIconIncomplete;
    eng::Handle<eng::Label> highScoreText;

    /// The phone's layout of a challenge panel between the anchors.
    static ChallengeDifficultySelectPanel2d& Build(
        eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);
};

} // namespace korvun::game
