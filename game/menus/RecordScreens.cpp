/*
 * Builds the record screens for one of two layouts and links them to the home screen. Desktop gets
 * high scores and an end-game screen; the other layout gets high scores, achievements and a
 * progress screen that leads to both. Each screen passes through Wire, which ties it to the menu
 * root, and AddHomeButton then gives the home screen its way in. The root and home screen must
 * exist before the call.
 */
#include "game/menus/RecordScreens.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/HomeLinks.h"
#include "game/menus/MenuAchievements.h"
#include "game/menus/MenuEndGame3d.h"
#include "game/menus/MenuHighScore.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

namespace {

// S is deduced from the screen, while Root names the layout's root type. The general doRUV link is
// set in either case; mainMenu is set only when the root really is of that type and otherwise
// keeps its value.
template <class S, class Root> S& Wire(S& screen, DoRUV& root)
{
    screen.doRUV = &root;
    if (auto* layoutRoot = dynamic_cast<Root*>(&root)) screen.mainMenu = layoutRoot;
    return screen;
}

/// The home's button to the records.
void AddHomeButton(MenuScreen& home, const char* caption, eng::Vector2 anchor, eng::Vector2 offset, MenuScreen& target)
{
    eng::Button& button
        = AddButton(home.GetEntity().GetTransform(), caption, Locale::Text(caption), anchor, { 260, 64 });
    button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(offset);
    home.GetEntity().Add<HomeLinkButtons>().Add(button, home, target);
}

} // namespace

void AddRecordScreens(FrontEndScreens& screens, bool desktop)
{
    if (screens.root == nullptr || screens.home == nullptr) return;
    // The new screens become siblings of the home screen, under the same parent. Without a root, a
    // home or that parent nothing is built, and the fields of screens stay as they were.
    eng::Transform* parent = screens.home->GetEntity().GetTransform().Parent();
    if (parent == nullptr) return;
    DoRUV& root = *screens.root;
    if (desktop) {
        screens.highScores3d = &Wire<MenuHighScore3d, DoRUV3d>(MenuHighScore3d::Build(*parent), root);
        // Opened by a finished single game's record, which gives it the game (MenuEndGame3d::Init).
        screens.endGame3d = &Wire<MenuEndGame3d, DoRUV3d>(MenuEndGame3d::Build(*parent), root);
        // Registered with the root as well, so that the end of a game can find the screen among
        // its exit screens.
        root.exitScreens.endGame = screens.endGame3d;
        // Beside Load Game, as Multiplayer stands beside Play.
        AddHomeButton(
            *screens.home, "High Scores", { 0.5f, 0.57f }, { 280, -MenuLook::kButtonStep }, *screens.highScores3d);
        return;
    }
    screens.highScores = &Wire<MenuHighScore, DoRUV2d>(MenuHighScore::Build(*parent), root);
    screens.achievements = &Wire<MenuAchievements, DoRUV2d>(MenuAchievements::Build(*parent), root);
    screens.progress = &Wire<MenuProgress, DoRUV2d>(MenuProgress::Build(*parent), root);
    // The progress screen opens the other two, so it gets its links once both are built.
    screens.progress->highScores = screens.highScores;
    screens.progress->achievements = screens.achievements;
    // The column above the links is full: below them.
    AddHomeButton(*screens.home, "Progress", { 0.5f, 0.2f }, { 0, 0 }, *screens.progress);
}

} // namespace korvun::game
