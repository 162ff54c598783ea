#pragma once

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/text/LaidOutText.h"
#include "eng/text/TextSettings.h"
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
        if (!label->Enabled() || label->Text().empty() || label->color.a <= 0.0f) continue;
        if (eng::PanelGroup::Resolve(label->GetEntity()).alpha <= 0.0f) continue;
        if (!TextStaysInItsBox(*label)) overflowing.push_back(PathOf(label->GetEntity()) + ": '" + label->Text() + "'");
    }
    return overflowing;
}

/// The window rows (from the bottom) the label's laid-out lines cover, or none when it draws no line.
inline std::optional<std::pair<float, float>> RowsOfText(eng::Label& label)
{
    const eng::UiRect* box = label.GetEntity().Get<eng::UiRect>();
    if (box == nullptr || box->Size().y <= 0.0f) return std::nullopt;
    const eng::LaidOutText& laid = label.Laid();
    if (laid.lines.empty()) return std::nullopt;
    const std::array<eng::Vector3, 4> corners = box->GetWorldCorners();
    const float top = std::max(corners[1].y, corners[2].y);
    const float bottom = std::min(corners[0].y, corners[3].y);
    const float scale = (top - bottom) / box->Size().y;
    float first = laid.lines.front().box.y;
    float last = first;
    for (const eng::TextLine& line : laid.lines) {
        first = std::min(first, line.box.y);
        last = std::max(last, line.box.y + line.box.height);
    }
    return std::pair { top - last * scale, top - first * scale };
}

/// Whether the label's text and the picture share a window row; a picture that shows nothing is never covered.
inline bool TextCoversPicture(eng::Label* label, eng::Image* picture)
{
    if (label == nullptr || picture == nullptr || label->Text().empty()) return false;
    if (!picture->GetEntity().ActiveInHierarchy() || picture->sprite == nullptr) return false;
    const std::optional<std::pair<float, float>> rows = RowsOfText(*label);
    const eng::UiRect* frame = picture->GetEntity().Get<eng::UiRect>();
    if (!rows || frame == nullptr) return false;
    constexpr float kSlack = 1.0f;
    const std::array<eng::Vector3, 4> corners = frame->GetWorldCorners();
    const float top = std::max(corners[1].y, corners[2].y);
    const float bottom = std::min(corners[0].y, corners[3].y);
    return rows->first < top - kSlack && rows->second > bottom + kSlack;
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

} // namespace korvun::game::test
