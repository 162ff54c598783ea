#pragma once

#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/text/LaidOutText.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "game/hud/DecisionWindow.h"
#include "game/view/EventPopup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// The entity's path from its root, "Interface/GameView/BottomBar/Money".
inline std::string PathOf(const eng::Entity& entity)
{
    std::string path = entity.name;
    for (const eng::Transform* above = entity.GetTransform().Parent(); above != nullptr; above = above->Parent())
        path = above->GetEntity().name + "/" + path;
    return path;
}

/// Whether a text on screen shows: enabled, with a text, not transparent nor faded out.
inline bool TextShows(eng::Label& label)
{
    return label.Enabled() && !label.Text().empty() && label.color.a > 0.0f
        && eng::PanelGroup::Resolve(label.GetEntity()).alpha > 0.0f;
}

/// Whether the label's text, as it is laid out, stays inside its box: every line within the box's height and
/// every drawn glyph within its width (a space hanging at a line's end draws nothing), and no line dropped.
inline bool TextStaysInItsBox(eng::Label& label)
{
    constexpr float kSlack = 1.0f; ///< Interface units of rounding a text may stray by.
    const eng::UiRect* box = label.GetEntity().Get<eng::UiRect>();
    if (box == nullptr) return true;
    const eng::LaidOutText& laid = label.Laid();
    if (label.verticalOverflow == eng::VerticalOverflow::Truncate && !laid.fits) return false;
    for (const eng::TextLine& line : laid.lines)
        if (line.box.y + line.box.height > box->Size().y + kSlack) return false;
    for (const eng::GlyphQuad& glyph : laid.glyphs)
        if (glyph.page >= 0
            && (glyph.screen.x < -kSlack || glyph.screen.x + glyph.screen.width > box->Size().x + kSlack))
            return false;
    return true;
}

/// Every text on the screen that does not stay inside its box, as "path: 'text'": the labels of the view tree
/// that are active, enabled and not faded out.
inline std::vector<std::string> TextsOverflowingTheirBoxes(const eng::Scenes& scenes)
{
    std::vector<std::string> overflowing;
    for (eng::Label* label : scenes.FindAllOfType<eng::Label>()) {
        if (!TextShows(*label)) continue;
        if (!TextStaysInItsBox(*label)) overflowing.push_back(PathOf(label->GetEntity()) + ": '" + label->Text() + "'");
    }
    return overflowing;
}

/// An element's rectangle on the screen, in window pixels.
inline eng::Rect ScreenRectOf(const eng::UiRect& rect)
{
    const std::array<eng::Vector3, 4> corners = rect.GetWorldCorners();
    const float left = std::min(corners[0].x, corners[2].x);
    const float bottom = std::min(corners[0].y, corners[2].y);
    return { left, bottom, std::max(corners[0].x, corners[2].x) - left, std::max(corners[0].y, corners[2].y) - bottom };
}

/// Whether two screen rectangles share more than a sliver (a pixel of rounding either way).
inline bool Overlap(const eng::Rect& a, const eng::Rect& b)
{
    constexpr float kSliver = 1.0f;
    return a.x + a.width > b.x + kSliver && b.x + b.width > a.x + kSliver && a.y + a.height > b.y + kSliver
        && b.y + b.height > a.y + kSliver;
}

/// Whether the inner rectangle lies within the outer one, by a pixel of rounding.
inline bool Contains(const eng::Rect& outer, const eng::Rect& inner)
{
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack
        && inner.x + inner.width <= outer.x + outer.width + kSlack
        && inner.y + inner.height <= outer.y + outer.height + kSlack;
}

/// The part of the screen the label's drawn glyphs cover, in window pixels; none when it draws nothing.
inline std::optional<eng::Rect> DrawnTextRect(eng::Label& label)
{
    const eng::UiRect* box = label.GetEntity().Get<eng::UiRect>();
    if (box == nullptr || box->Size().x <= 0.0f || box->Size().y <= 0.0f) return std::nullopt;
    const eng::LaidOutText& laid = label.Laid();
    float left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    for (const eng::GlyphQuad& glyph : laid.glyphs) {
        if (glyph.page < 0) continue;
        left = any ? std::min(left, glyph.screen.x) : glyph.screen.x;
        right = any ? std::max(right, glyph.screen.x + glyph.screen.width) : glyph.screen.x + glyph.screen.width;
        any = true;
    }
    if (!any || laid.lines.empty()) return std::nullopt;
    top = laid.lines.front().box.y;
    bottom = laid.lines.back().box.y + laid.lines.back().box.height;
    // Lines run down from the box's top and glyphs right from its left edge, in the box's own units.
    const eng::Rect on_screen = ScreenRectOf(*box);
    const float scale_x = on_screen.width / box->Size().x;
    const float scale_y = on_screen.height / box->Size().y;
    const float screen_top = on_screen.y + on_screen.height;
    return eng::Rect { on_screen.x + left * scale_x, screen_top - bottom * scale_y, (right - left) * scale_x,
        (bottom - top) * scale_y };
}

/// Where an element is drawn within its canvas: its sibling indices from the canvas down, the later drawn on top.
inline std::vector<int> DrawPlaceOf(const eng::Entity& entity, const eng::Canvas*& canvas)
{
    std::vector<int> place;
    canvas = nullptr;
    for (const eng::Transform* at = &entity.GetTransform(); at != nullptr; at = at->Parent()) {
        place.push_back(at->GetSiblingIndex());
        if ((canvas = at->GetEntity().Get<eng::Canvas>()) != nullptr) break;
    }
    std::ranges::reverse(place);
    return place;
}

/// Whether the entity is the other one or lies inside it.
inline bool Within(const eng::Entity& entity, const eng::Entity& other)
{
    for (const eng::Transform* above = &entity.GetTransform(); above != nullptr; above = above->Parent())
        if (&above->GetEntity() == &other) return true;
    return false;
}

/// The window an element belongs to: its nearest holder of a panel group (which fades the window in and out).
inline const eng::Entity* WindowOf(const eng::Entity& entity)
{
    for (const eng::Transform* at = &entity.GetTransform(); at != nullptr; at = at->Parent())
        if (at->GetEntity().Get<eng::PanelGroup>() != nullptr) return &at->GetEntity();
    return nullptr;
}

/// Whether a panel drawn after the text lies over some of it, other than the button's own pictures: a window or
/// popup over the text then hides it, buttons and all.
inline bool UnderAPanel(
    eng::Label& label, const eng::Rect& text, const eng::Button& button, const std::vector<eng::Image*>& pictures)
{
    const eng::Canvas* text_canvas = nullptr;
    const std::vector<int> text_place = DrawPlaceOf(label.GetEntity(), text_canvas);
    for (eng::Image* picture : pictures) {
        const eng::Canvas* canvas = nullptr;
        if (Within(label.GetEntity(), picture->GetEntity()) || Within(picture->GetEntity(), button.GetEntity())
            || DrawPlaceOf(picture->GetEntity(), canvas) < text_place || canvas != text_canvas)
            continue;
        if (Overlap(ScreenRectOf(*picture->GetEntity().Get<eng::UiRect>()), text)) return true;
    }
    return false;
}

/// Every text on the screen that a button of its own window, drawn after it and not its own, lies over, as
/// "path: 'text' under button": the button hides part of the text, or the text runs under the button. A text a
/// window or popup lies over is hidden by it, so not counted.
inline std::vector<std::string> TextsUnderButtons(const eng::Scenes& scenes)
{
    std::vector<std::string> covered;
    std::vector<eng::Button*> buttons;
    for (eng::Button* button : scenes.FindAllOfType<eng::Button>())
        if (button->Enabled() && button->GetEntity().Get<eng::UiRect>() != nullptr
            && eng::PanelGroup::Resolve(button->GetEntity()).alpha > 0.0f)
            buttons.push_back(button);
    std::vector<eng::Image*> pictures;
    for (eng::Image* picture : scenes.FindAllOfType<eng::Image>())
        if (picture->Enabled() && picture->color.a >= 0.9f && picture->GetEntity().Get<eng::UiRect>() != nullptr
            && eng::PanelGroup::Resolve(picture->GetEntity()).alpha >= 0.9f)
            pictures.push_back(picture);
    for (eng::Label* label : scenes.FindAllOfType<eng::Label>()) {
        if (!TextShows(*label)) continue;
        const std::optional<eng::Rect> text = DrawnTextRect(*label);
        if (!text) continue;
        for (eng::Button* button : buttons) {
            // A button's own caption sits on it by design.
            const bool inside = Within(label->GetEntity(), button->GetEntity());
            const eng::Rect area = ScreenRectOf(*button->GetEntity().Get<eng::UiRect>());
            // A popup as wide and tall as the text, laid over it, hides it as a window would.
            const bool whole = area.width >= text->width && area.height >= text->height;
            if (inside || whole || !Overlap(*text, area) || UnderAPanel(*label, *text, *button, pictures)) continue;
            const eng::Canvas* text_canvas = nullptr;
            const eng::Canvas* button_canvas = nullptr;
            const std::vector<int> text_place = DrawPlaceOf(label->GetEntity(), text_canvas);
            const std::vector<int> button_place = DrawPlaceOf(button->GetEntity(), button_canvas);
            if (text_canvas != button_canvas || button_place < text_place) continue;
            // Another window or popup over the text hides it, buttons and all.
            if (WindowOf(label->GetEntity()) != WindowOf(button->GetEntity())) continue;
            covered.push_back(
                PathOf(label->GetEntity()) + ": '" + label->Text() + "' under " + PathOf(button->GetEntity()));
        }
    }
    return covered;
}

/// Whether the label's drawn text and the picture share some of the screen; a picture that shows nothing is
/// never covered.
inline bool TextCoversPicture(eng::Label* label, eng::Image* picture)
{
    if (label == nullptr || picture == nullptr || label->Text().empty()) return false;
    if (!picture->GetEntity().ActiveInHierarchy() || picture->sprite == nullptr) return false;
    const std::optional<eng::Rect> text = DrawnTextRect(*label);
    const eng::UiRect* frame = picture->GetEntity().Get<eng::UiRect>();
    return text && frame != nullptr && Overlap(*text, ScreenRectOf(*frame));
}

/// The open dialogs whose text runs over their own picture, by title.
inline std::vector<std::string> DialogTextsOverTheirPictures(const eng::Scenes& scenes)
{
    std::vector<std::string> covered;
    for (EventPopup* popup : scenes.FindAllOfType<EventPopup>()) {
        const EventPopup::Bundle* shown = popup->current();
        if (shown != nullptr && TextCoversPicture(popup->body.Get(), popup->image.Get()))
            covered.push_back("event '" + shown->title + "'");
    }
    for (DecisionWindow* window : scenes.FindAllOfType<DecisionWindow>()) {
        eng::Label* description = window->description.Get();
        if (description != nullptr && window->GetEntity().ActiveInHierarchy()
            && TextCoversPicture(description, window->image.Get()))
            covered.push_back("decision '" + description->Text().substr(0, 40) + "'");
    }
    return covered;
}

/// Every two texts shown under the holder whose drawn glyphs share some of the screen, as "path: 'text' over
/// path: 'text'": one runs over the other and neither can be read.
inline std::vector<std::string> TextsOverOtherTexts(eng::Entity& holder)
{
    std::vector<std::pair<eng::Label*, eng::Rect>> drawn;
    for (eng::Label* label : holder.GetAllInChildren<eng::Label>(false))
        if (label->GetEntity().ActiveInHierarchy() && TextShows(*label))
            if (const std::optional<eng::Rect> text = DrawnTextRect(*label)) drawn.emplace_back(label, *text);
    std::vector<std::string> over;
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b)
            if (Overlap(drawn[a].second, drawn[b].second))
                over.push_back(PathOf(drawn[a].first->GetEntity()) + ": '" + drawn[a].first->Text() + "' over "
                    + PathOf(drawn[b].first->GetEntity()) + ": '" + drawn[b].first->Text() + "'");
    return over;
}

} // namespace korvun::game::test
