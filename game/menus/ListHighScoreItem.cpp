/*
 * Builds two kinds of score row in code and fills them with text. Build makes a hidden row, stores
 * handles to its labels and background and gives it a cell identifier, and InitWith later writes
 * one record into those parts. Columns are placed as fractions of the row's width, so they follow
 * any width passed in. Both kinds format the score with HighScoreText.
 */
#include "game/menus/ListHighScoreItem.h"

#include "game/menus/MenuWidgets.h"

#include "game/app/platform/ScoreBoardSync.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

namespace {

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

eng::UiRect& AddRow(eng::Transform& parent, const char* name, float width, float height)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 1 }, { 0, 1 }, { width, height });
    rect.SetPivot({ 0, 1 });
    return rect;
}

// Here from and to are fractions of the row's width, and the label takes the row's full height.
// With a width of 1000, 0.03 to 0.42 covers 30 to 420.
eng::Label& AddColumn(eng::UiRect& row, const char* name, float from, float to, eng::TextAlignment alignment)
{
    eng::Label& label = AddLabel(row.GetTransform(), name, "", 20, { from, 0 }, { to, 1 });
    label.alignment = alignment;
    return label;
}

} // namespace

void ListHighScoreItem::InitWith(const std::string& operation, const std::string& mapName, float value, bool on)
{
    SetText(operationname, operation);
    SetText(map, mapName);
    SetText(score, HighScoreText(value));
    // The colour is set on every fill, so a reused row takes the shade of its new place.
    if (eng::Image* face = background.Get()) face->color = on ? onColor : offColor;
}

ListHighScoreItem& ListHighScoreItem::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRow(parent, "High Score Row", width, kRowHeight);
    ListHighScoreItem& row = rect.GetEntity().Add<ListHighScoreItem>();
    row.cellIdentifier = "high_score";
    row.rect = &rect;
    row.background = &AddPanel(rect.GetTransform(), "Background", { 0, 0 }, { 1, 1 }, row.onColor);
    row.operationname = &AddColumn(rect, "Operation", 0.03f, 0.42f, eng::TextAlignment::MiddleLeft);
    row.map = &AddColumn(rect, "Map", 0.43f, 0.72f, eng::TextAlignment::MiddleLeft);
    row.score = &AddColumn(rect, "Score", 0.73f, 0.97f, eng::TextAlignment::MiddleRight);
    rect.GetEntity().SetActive(false);
    return row;
}

// The last argument has no name because the background is left alone here. The governor column is
// hidden, since a reused row may still show one.
void ListHighScoreItem3d::InitWith(const std::string& shownRank, const std::string& shownUser, float value, bool)
{
    SetText(rank, shownRank);
    SetText(user, shownUser);
    SetText(score, HighScoreText(value));
    if (eng::Label* column = gov.Get()) column->GetEntity().SetActive(false);
}

void ListHighScoreItem3d::InitWith(
    const std::string& shownRank, const std::string& shownUser, const std::string& governor, float value, bool on)
{
    // This must run first: the short form hides the governor column, which the lines below show
    // again. In the opposite order the governor would stay hidden.
    InitWith(shownRank, shownUser, value, on);
    if (eng::Label* column = gov.Get()) {
        column->GetEntity().SetActive(true);
        column->SetText(governor);
    }
}

ListHighScoreItem3d& ListHighScoreItem3d::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRow(parent, "Leaderboard Row", width, kRowHeight);
    ListHighScoreItem3d& row = rect.GetEntity().Add<ListHighScoreItem3d>();
    row.cellIdentifier = "leaderboard_row";
    row.rect = &rect;
    row.background = &AddPanel(rect.GetTransform(), "Background", { 0, 0 }, { 1, 1 }, row.onColor);
    row.rank = &AddColumn(rect, "Rank", 0.02f, 0.1f, eng::TextAlignment::MiddleLeft);
    row.user = &AddColumn(rect, "User", 0.11f, 0.5f, eng::TextAlignment::MiddleLeft);
    row.gov = &AddColumn(rect, "Governor", 0.51f, 0.75f, eng::TextAlignment::MiddleLeft);
    row.score = &AddColumn(rect, "Score", 0.76f, 0.98f, eng::TextAlignment::MiddleRight);
    rect.GetEntity().SetActive(false);
    return row;
}

} // namespace korvun::game
