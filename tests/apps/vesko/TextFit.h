#pragma once

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/text/LaidOutText.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <string>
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

} // namespace korvun::game::test
