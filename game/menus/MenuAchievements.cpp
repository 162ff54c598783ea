/*
 * Shows the single-player achievements as a recycled list in two tabs, and holds the small menu
 * that leads to it and to the high scores. Each visit sorts the achievements into an unlocked and
 * a locked list; OpenTab then picks one through the completed flag and reloads the rows. The list
 * asks the screen, as its data source, for the number of cells and their contents, and both
 * answers come from whichever list Shown returns. Build has to run first, because it fills the
 * handles that the other methods test.
 */
#include "game/menus/MenuAchievements.h"
#include "game/menus/PlatformServicesView.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "platform/GameServices.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Cells are recycled, so a row has to overwrite both texts and the colour each time; a part left
// alone would still show the entry that used the cell before.
void ListAchievementItem::InitWith(const std::string& name, const std::string& text, bool on)
{
    if (eng::Label* shown = ident.Get()) shown->SetText(name);
    if (eng::Label* shown = description.Get()) shown->SetText(text);
    if (eng::Image* face = background.Get()) face->color = on ? onColor : offColor;
}

// Makes the pattern row that GetCellView later hands to the list. It sits inside the list's own
// content and stays inactive, so the blank pattern is not seen among the real rows.
ListAchievementItem& ListAchievementItem::Build(eng::Transform& parent, float width)
{
    // Both anchors and the pivot are the same corner, so the row keeps a fixed size, width by 84
    // units, however large its parent is. GetCellViewSize reads that height back from this
    // rectangle.
    eng::UiRect& rect = AddRect(parent, "Achievement Row", { 0, 1 }, { 0, 1 }, { width, kRowHeight });
    rect.SetPivot({ 0, 1 });
    ListAchievementItem& row = rect.GetEntity().Add<ListAchievementItem>();
    row.cellIdentifier = "achievement";
    row.rectArea = &rect;
    row.background = &AddPanel(rect.GetTransform(), "Background", { 0, 0 }, { 1, 1 }, row.onColor);
    row.ident = &AddLabel(rect.GetTransform(), "Name", "", 22, { 0.04f, 0.52f }, { 0.96f, 0.95f }, MenuLook::kTitle);
    row.ident->alignment = eng::TextAlignment::MiddleLeft;
    row.description = &AddLabel(rect.GetTransform(), "Description", "", 17, { 0.04f, 0.05f }, { 0.96f, 0.52f });
    row.description->alignment = eng::TextAlignment::MiddleLeft;
    rect.GetEntity().SetActive(false);
    return row;
}

MenuAchievements& MenuAchievements::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Achievements", Locale::Text("Achievements"), false);
    MenuAchievements& screen = rect.GetEntity().Add<MenuAchievements>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::Button& done = AddButton(root, "Completed", Locale::Text("Completed"), { 0.3f, 0.8f }, { 210, 52 }, 22);
    eng::Button& open = AddButton(root, "Incomplete", Locale::Text("Incomplete"), { 0.7f, 0.8f }, { 210, 52 }, 22);
    // The handlers hold the screen by reference, and their connections are kept in the screen's
    // own m_clicks.
    screen.m_clicks.push_back(done.onClick.Connect([&screen] { screen.OnComplete(); }));
    screen.m_clicks.push_back(open.onClick.Connect([&screen] { screen.OnIncomplete(); }));
    eng::RecyclingScrollList& rows = AddScrollList(root, "Achievements List", { 0.03f, 0.22f }, { 0.97f, 0.75f });
    screen.list = &rows;
    screen.listItem = &ListAchievementItem::Build(rows.scrollRect->content->GetTransform(), 510);
    screen.nothingToShowText = &AddLabel(
        root, "Nothing To Show", Locale::Text("Nothing to show here yet"), 24, { 0.1f, 0.45f }, { 0.9f, 0.55f })
                                    .GetEntity();
    eng::Button& platformView
        = AddButton(root, "Platform Achievements", Locale::Text("Game Services"), { 0.5f, 0.16f }, { 260, 52 }, 22);
    korvun::engine::StateSprite& icon = AddPlatformIcon(platformView);
    icon.SwitchState("games_services");
    screen.gamePlatformIcon = &icon;
    screen.m_clicks.push_back(platformView.onClick.Connect([&screen] { screen.GoGameCenterAchievements(); }));
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.08f }, { 200, 52 }, 22);
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    // The screen becomes the source only once list and listItem are set, since GetCellView can
    // give nothing but null without the pattern row.
    rows.SetDataSource(&screen);
    rows.GetEntity().SetActive(true);
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuAchievements::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // Both lists are refilled from nothing on each visit; without the clearing, a second visit
    // would show every achievement twice.
    unlockedAchievements.clear();
    lockedAchievements.clear();
    const auto& done = settings().progress.completedAchievements;
    for (const Achievement* achievement : Achievement::GetAll()) {
        // Null entries and multiplayer achievements go into neither list, so the two tabs together
        // can hold fewer entries than GetAll returns.
        if (achievement == nullptr || achievement->multiplayer) continue;
        if (done.Get(achievement->ordinalValue))
            unlockedAchievements.push_back(achievement);
        else
            lockedAchievements.push_back(achievement);
    }
    if (eng::Entity* text = nothingToShowText.Get()) text->SetActive(false);
    // Reopens the tab that was last used. The flag starts as true, so a first visit shows the
    // completed ones.
    OpenTab(completed);
}

void MenuAchievements::OnComplete()
{
    OpenTab(true);
}

void MenuAchievements::OnIncomplete()
{
    OpenTab(false);
}

// Sets the flag before the reload, because the list's questions are answered through Shown, which
// reads it. The text for an empty tab follows the cell count after the reload: a player with
// nothing unlocked gets 0 cells and sees the text, and switching to a filled tab hides it again.
void MenuAchievements::OpenTab(bool completedTab)
{
    completed = completedTab;
    eng::RecyclingScrollList* rows = list.Get();
    if (rows == nullptr) return;
    rows->ClearAll();
    rows->ReloadData(0.0f);
    rows->GetEntity().SetActive(true);
    if (eng::Entity* text = nothingToShowText.Get()) text->SetActive(rows->NumberOfCells() == 0);
}

const std::vector<const Achievement*>& MenuAchievements::Shown() const
{
    return completed ? unlockedAchievements : lockedAchievements;
}

int32_t MenuAchievements::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(Shown().size());
}

// Every row has the height of the pattern, so the index is not looked at; if the pattern or its
// rectangle is gone, kRowHeight stands in.
float MenuAchievements::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    const ListAchievementItem* row = listItem.Get();
    const eng::UiRect* rect = row != nullptr ? row->rectArea.Get() : nullptr;
    return rect != nullptr ? rect->SizeDelta().y : ListAchievementItem::kRowHeight;
}

eng::CellView* MenuAchievements::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    const std::vector<const Achievement*>& entries = Shown();
    ListAchievementItem* pattern = listItem.Get();
    // The index is checked for being negative before the cast to size_t, which would turn -1 into
    // a huge number.
    if (pattern == nullptr || dataIndex < 0 || static_cast<size_t>(dataIndex) >= entries.size()) return nullptr;
    auto* row = dynamic_cast<ListAchievementItem*>(shown.GetCellView(*pattern));
    if (row == nullptr) return nullptr;
    const Achievement& entry = *entries[static_cast<size_t>(dataIndex)];
    // Even indices take onColor and odd ones offColor: rows 0 and 2 match, row 1 differs. The
    // colour depends on the index and not on the reused cell, so the stripes stay put while
    // scrolling.
    row->InitWith(Locale::Text(entry.displayName), Locale::Text(entry.description), dataIndex % 2 == 0);
    return row;
}

void MenuAchievements::GoGameCenterAchievements()
{
    SoundController::Click();
    const std::shared_ptr<platform::GameServices> services = platform::GameServices::Shared();
    if (services->IsLocalUserAuthenticated()) {
        PlatformServicesView::Show(platform::GameServices::View::Achievements);
        return;
    }
    // Signing in answers through a callback, and the screen may be destroyed by then. The handle
    // gives null in that case, where a plain pointer would dangle.
    eng::Handle<MenuAchievements> self(this);
    services->SignIn(false, [self](bool) {
        if (self.Get() == nullptr) {
            Log::Error("Social callback. this == null");
            return;
        }
        PlatformServicesView::Show(platform::GameServices::View::Achievements);
    });
}

// Leaves highScores and achievements unset; whoever assembles the menus has to assign them, or the
// two buttons do nothing.
MenuProgress& MenuProgress::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Progress", Locale::Text("Progress"), false);
    MenuProgress& screen = rect.GetEntity().Add<MenuProgress>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::Button& scores = AddButton(root, "High Scores", Locale::Text("High Scores"), { 0.5f, 0.6f }, { 300, 64 });
    eng::Button& achievements
        = AddButton(root, "Achievements", Locale::Text("Achievements"), { 0.5f, 0.6f - 0.09f }, { 300, 64 });
    screen.m_clicks.push_back(scores.onClick.Connect([&screen] { screen.GoHighScores(); }));
    screen.m_clicks.push_back(achievements.onClick.Connect([&screen] { screen.GoAchievements(); }));
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuProgress::GoHighScores()
{
    // The sound belongs to the step forward, so a press with no menu or no target screen is silent
    // as well as without effect.
    if (DoRUV* menu = doRUV.Get(); menu != nullptr && highScores) menu->GoForwardWithSound(*highScores);
}

void MenuProgress::GoAchievements()
{
    if (DoRUV* menu = doRUV.Get(); menu != nullptr && achievements) menu->GoForwardWithSound(*achievements);
}

} // namespace korvun::game
