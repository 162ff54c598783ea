/*
 * Lays out the desktop's challenge selection as two panels side by side under a shared frame, with
 * a Back button below. Build creates the panels through AddPanelOfChallenge, registers them in
 * order and wires their buttons to the inherited SelectDifficultyPanel. Filling them is left to
 * the base class, which does so when the screen becomes visible; unlike the phone's Build, this
 * one sets up no countdown.
 */
#include "game/menus/MenuChallengeDifficultySelect3d.h"

#include "game/menus/ChallengeBadges.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>

namespace korvun::game {

using korvun::engine::Locale;

namespace {

/// A challenge's panel between the anchors: its heading, the map's picture, the operation, the trophy and the count.
ChallengeDifficultySelectPanel& AddPanelOfChallenge(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    const ChallengeDifficultySelectPanel::Box frame
        = ChallengeDifficultySelectPanel::AddBox(parent, name, anchorMin, anchorMax);
    eng::Transform& box = frame.rect->GetTransform();
    eng::Label& heading = AddLabel(box, "Title", "", 32, { 0.05f, 0.86f }, { 0.95f, 0.97f }, MenuLook::kTitle);
    eng::Image& preview = AddPanel(box, "Level Preview", { 0.08f, 0.3f }, { 0.92f, 0.84f }, MenuLook::kPanel);
    preview.preserveAspect = true;
    eng::Label& operation = AddLabel(box, "Operation", "", 24, { 0.05f, 0.18f }, { 0.95f, 0.28f });
    eng::Image& trophy
        = ChallengeBadges::Add(box, "Trophy", { 0.05f, 0.04f }, { 0.13f, 0.15f }, ChallengeBadges::kTrophy);
    eng::Label& completed = AddLabel(box, "Times Completed", "", 22, { 0.15f, 0.04f }, { 0.4f, 0.15f });
    auto& panel = frame.rect->GetEntity().Add<ChallengeDifficultySelectPanel>();
    panel.UseBackgroundOf(frame);
    // These handles are what the base's InitialisePanel writes to, and it skips those left empty.
    // The title is different: Build uses it without a check, so it must be set here.
    panel.title = &heading;
    panel.levelPreview = &preview;
    panel.operationName = &operation;
    panel.trophyIcon = &trophy;
    panel.timesCompletedText = &completed;
    return panel;
}

} // namespace

MenuChallengeDifficultySelect3d& MenuChallengeDifficultySelect3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Challenge Select 3d", Locale::Text("<b>Weekly Challenge</b>"), true);
    auto& screen = rect.GetEntity().Add<MenuChallengeDifficultySelect3d>();
    screen.rectTransform = &rect;
    const std::array<const char*, 2> titles { "Standard Challenge", "Brutal Challenge" };
    for (size_t i = 0; i < titles.size(); ++i) {
        // The left edges are 0.06 and 0.52 and each panel is 0.42 wide, so they span 0.06 to 0.48
        // and 0.52 to 0.94. The outer margins are equal and the gap is 0.04; a third panel in this
        // row would run past the right edge.
        const float left = 0.06f + 0.46f * static_cast<float>(i);
        ChallengeDifficultySelectPanel& panel
            = AddPanelOfChallenge(rect.GetTransform(), titles[i], { left, 0.16f }, { left + 0.42f, 0.82f });
        panel.title->SetText(Locale::Text(titles[i]));
        // The order of registration decides which challenge a panel stands for: the standard title
        // goes with index 0 and the brutal one with index 1.
        screen.difficultySelectPanels.emplace_back(&panel);
        screen.m_connections.push_back(
            panel.button->onClick.Connect([&screen, &panel] { screen.SelectDifficultyPanel(panel); }));
    }
    screen.backButton = &AddButton(rect.GetTransform(), "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.GoBack(); }));
    // Hidden until the menu shows it; the panels hold no challenge data before that.
    rect.GetEntity().SetActive(false);
    return screen;
}

} // namespace korvun::game
