/*
 * Builds a clickable panel for one play mode and later fills it with localised text. Build leaves
 * the title, subtitle and bullets empty, so the panel shows no wording until
 * ConfigureWithArcadeStrings has run; that can be repeated, since it replaces each text whole.
 */
#include "game/menus/ArcadeModePanel.h"

#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

ArcadeModePanel& ArcadeModePanel::Build(
    eng::Transform& parent, const std::string& name, float left, float right, float bottom, float top)
{
    eng::UiRect& rect = AddRect(parent, name, { left, bottom }, { right, top });
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = MenuLook::kButton;
    eng::Button& press = rect.GetEntity().Add<eng::Button>();
    press.targetGraphic = &face;
    ArcadeModePanel& panel = rect.GetEntity().Add<ArcadeModePanel>();
    panel.button = &press;
    eng::Transform& inside = rect.GetTransform();
    panel.title = &AddLabel(inside, "Title", "", 34, { 0.05f, 0.82f }, { 0.95f, 0.96f }, MenuLook::kTitle);
    panel.subtitle = &AddLabel(inside, "Subtitle", "", 18, { 0.05f, 0.7f }, { 0.95f, 0.8f }, MenuLook::kShieldOn);
    panel.bullets = &AddLabel(inside, "Bullets", "", 18, { 0.07f, 0.08f }, { 0.93f, 0.66f });
    panel.bullets->alignment = eng::TextAlignment::UpperLeft;
    panel.padlock = &AddPadlock(inside, "Padlock", { 0.4f, 0.02f }, { 0.6f, 0.08f });
    return panel;
}

// The order of the strings is fixed: 0 is the title, 1 the subtitle and the rest become bullets.
// Each is localised by itself, with the bold tags, dashes and line breaks added afterwards, so the
// lookup sees the plain English string.
void ArcadeModePanel::ConfigureWithArcadeStrings(const Strings& strings)
{
    if (eng::Label* heading = title.Get()) heading->SetText("<b>" + Locale::Text(strings[0]) + "</b>");
    if (eng::Label* line = subtitle.Get()) line->SetText("\u2014 " + Locale::Text(strings[1]) + " \u2014");
    std::string text;
    for (size_t i = 2; i < strings.size(); ++i)
        text += "- " + Locale::Text(strings[i]) + "\n";
    if (eng::Label* lines = bullets.Get()) lines->SetText(text);
}

} // namespace korvun::game
