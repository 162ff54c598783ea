/*
 * Lights a selectable panel while the pointer is over it, fills its texts and lays out the phone's
 * weekly challenge panel. Pointer events and Reset set isHovered, and UpdateHoveredGraphics then
 * recolours the listed graphics from that flag. AddBox makes a box that can be tapped and
 * UseBackgroundOf hands it to a panel, so Build calls them in that order. Build creates its labels
 * with empty text.
 */
#include "game/menus/ChallengeDifficultySelectPanel.h"

#include "game/menus/ChallengeBadges.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

// Takes the graphic's present colour as the unlit one, so it must run while the graphic is unlit;
// otherwise the panel would stay lit after the pointer leaves. Without a graphic the stored colour
// stays.
void ChallengeDifficultySelectPanel::GraphicColourTransitionDefinition::InitialiseFromColor()
{
    if (const eng::Graphic* shown = graphic.Get()) unhighlightedColor = shown->color;
}

void ChallengeDifficultySelectPanel::GraphicColourTransitionDefinition::SetHighlighted(bool isHighlighted) const
{
    if (eng::Graphic* shown = graphic.Get()) shown->color = isHighlighted ? highlightedColor : unhighlightedColor;
}

// Covers the entries that are in the list at this point; one added afterwards must bring its own
// unlit colour, as UseBackgroundOf does.
void ChallengeDifficultySelectPanel::OnCreated()
{
    Script::OnCreated();
    for (GraphicColourTransitionDefinition& definition : highlightedGraphicsOnHover)
        definition.InitialiseFromColor();
}

void ChallengeDifficultySelectPanel::OnPointerEnter(eng::PointerEvent&)
{
    isHovered = true;
    UpdateHoveredGraphics();
}

void ChallengeDifficultySelectPanel::OnPointerExit(eng::PointerEvent&)
{
    isHovered = false;
    UpdateHoveredGraphics();
}

// Does what a pointer exit does, for callers that have no event to pass.
void ChallengeDifficultySelectPanel::Reset()
{
    isHovered = false;
    UpdateHoveredGraphics();
}

void ChallengeDifficultySelectPanel::UpdateHoveredGraphics() const
{
    for (const GraphicColourTransitionDefinition& definition : highlightedGraphicsOnHover)
        definition.SetHighlighted(isHovered);
}

// Looks the texts up through Locale: index 0 is the title, 1 the subtitle, 2 to 4 the bullets. A
// label that is not set is skipped, so a layout may leave it out.
void ChallengeDifficultySelectPanel::ConfigureWithArcadeStrings(const std::array<std::string, 5>& strings)
{
    if (eng::Label* heading = title.Get()) heading->SetText(Locale::Text(strings[0]));
    if (eng::Label* under = subtitle.Get()) under->SetText("\u2014 " + Locale::Text(strings[1]) + " \u2014");
    // A single bullet label takes all three lines, each with a dash and a line break, so strings
    // 2, 3 and 4 become one text.
    if (bullets.size() == 1) {
        std::string lines;
        for (size_t i = 2; i < strings.size(); ++i)
            lines += "- " + Locale::Text(strings[i]) + "\n";
        if (eng::Label* bullet = bullets.front().Get()) bullet->SetText(lines);
        return;
    }
    // Label k takes string k + 2, so labels 0, 1 and 2 get strings 2, 3 and 4. The second bound
    // stops there: a fourth label would keep its text.
    for (size_t k = 0; k < bullets.size() && k + 2 < strings.size(); ++k)
        if (eng::Label* bullet = bullets[k].Get()) bullet->SetText(Locale::Text(strings[k + 2]));
}

// The Box's plain pointers own nothing; UseBackgroundOf copies what the panel keeps into handles.
ChallengeDifficultySelectPanel::Box ChallengeDifficultySelectPanel::AddBox(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    Box box;
    box.rect = &AddRect(parent, name, anchorMin, anchorMax);
    box.background = &AddPanel(box.rect->GetTransform(), "Background", { 0, 0 }, { 1, 1 }, MenuLook::kButton);
    box.background->raycastTarget = true;
    box.tap = &box.background->GetEntity().Add<eng::Button>();
    box.tap->targetGraphic = box.background;
    return box;
}

void ChallengeDifficultySelectPanel::UseBackgroundOf(const Box& box)
{
    button = box.tap;
    // The unlit colour is the one AddBox painted the background with, so the entry is right even
    // if OnCreated has already run.
    highlightedGraphicsOnHover.push_back({ box.background, { 0.36f, 0.42f, 0.54f, 1.0f }, MenuLook::kButton });
}

ChallengeDifficultySelectPanel2d& ChallengeDifficultySelectPanel2d::Build(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    const Box frame = AddBox(parent, name, anchorMin, anchorMax);
    eng::Transform& box = frame.rect->GetTransform();
    eng::Label& heading = AddLabel(box, "Title", "", 30, { 0.04f, 0.84f }, { 0.96f, 0.98f }, MenuLook::kTitle);
    eng::Image& preview = AddPanel(box, "Level Preview", { 0.04f, 0.2f }, { 0.52f, 0.82f }, MenuLook::kPanel);
    preview.preserveAspect = true;
    eng::Image& governor = AddPanel(box, "Governor", { 0.56f, 0.42f }, { 0.96f, 0.82f }, MenuLook::kPanel);
    governor.preserveAspect = true;
    eng::Label& operation = AddLabel(box, "Operation", "", 22, { 0.56f, 0.28f }, { 0.96f, 0.4f });
    // Both trophies fill the same rectangle and nothing here hides either; the panel keeps a
    // handle to each so that one can be shown in place of the other.
    eng::Image& trophy
        = ChallengeBadges::Add(box, "Trophy", { 0.04f, 0.03f }, { 0.14f, 0.17f }, ChallengeBadges::kTrophy);
    eng::Image& trophyEmpty
        = ChallengeBadges::Add(box, "Trophy Empty", { 0.04f, 0.03f }, { 0.14f, 0.17f }, ChallengeBadges::kTrophyEmpty);
    eng::Label& completed = AddLabel(box, "Times Completed", "", 22, { 0.15f, 0.03f }, { 0.3f, 0.17f });
    eng::Label& record = AddLabel(box, "High Score", "", 20, { 0.32f, 0.03f }, { 0.96f, 0.17f });
    auto& panel = frame.rect->GetEntity().Add<ChallengeDifficultySelectPanel2d>();
    panel.UseBackgroundOf(frame);
    panel.title = &heading;
    panel.levelPreview = &preview;
    panel.adviserPreview = &governor;
    panel.operationName = &operation;
    panel.trophyIcon = &trophy;
    panel.trophyIconIncomplete = &trophyEmpty;
    panel.timesCompletedText = &completed;
    panel.highScoreText = &record;
    return panel;
}

} // namespace korvun::game
