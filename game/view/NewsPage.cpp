/*
 * Keeps the news lines of the game and feeds them to a recycling list. The lines sit in one
 * vector, oldest first, and GetCellView turns the index around so that the newest comes out on
 * top. While the page is closed Add only stores; the list catches up when the fader announces that
 * the page will show. Saving and loading run through one shared routine, which also serves screens
 * without a page.
 */
#include "game/view/NewsPage.h"

#include "game/view/GameView.h"
#include "game/view/ListNewsItem.h"
#include "game/view/MiniView.h"
#include "game/view/Tutorial.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/UiRect.h"

#include <iterator>
#include <string>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Phase;

void NewsPage::OnCreated()
{
    Window::OnCreated();
    if (eng::RecyclingScrollList* list = scroller.Get()) {
        // The list asks this page for its row count, row height and rows from here on.
        list->SetDataSource(this);
        list->GetEntity().SetActive(true);
    }
    // The template is only a pattern for the rows and must not appear as a row itself.
    if (ListNewsItem* row = cellTemplate.Get()) row->GetEntity().SetActive(false);
    if (korvun::engine::Fader* shown = fader()) {
        m_will_show = shown->OnWillShow.Connect([this](korvun::engine::Fader&) {
            if (eng::Entity* empty = nothingToShowText.Get()) empty->SetActive(false);
            // Lines added while the page was closed reach the list only through this reload.
            ReloadList();
            if (korvun::engine::MiniView* picture = newsMiniView.Get()) picture->OnShow();
        });
        m_will_hide = shown->OnWillHide.Connect([this](korvun::engine::Fader&) {
            if (korvun::engine::MiniView* picture = newsMiniView.Get()) picture->OnHide();
        });
    }
}

void NewsPage::ReloadList()
{
    if (eng::RecyclingScrollList* list = scroller.Get()) list->ReloadData(0.0f);
    if (eng::Entity* empty = nothingToShowText.Get()) empty->SetActive(news.empty());
}

void NewsPage::Add(const NewsEntry& entry)
{
    news.push_back(entry);
    // A closed page needs no refresh, as the show handler reloads the list anyway.
    if (!IsOpen()) return;
    ReloadList();
    // Cell 0 holds the newest line, so the view jumps to the entry just added.
    if (eng::RecyclingScrollList* list = scroller.Get()) list->SetScrollPosition(list->CellOffset(0));
}

bool NewsPage::CanOpen() const
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    // Without a view or a tutorial nothing restricts the page.
    return tutorial == nullptr || tutorial->CanUse(Tutorial::UIFeature::NewsButton);
}

int32_t NewsPage::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(news.size());
}

float NewsPage::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    // Every row has the height of the template, whatever its index; a missing template or shape
    // gives 0.
    const ListNewsItem* row = cellTemplate.Get();
    const eng::UiRect* shape = row != nullptr ? row->GetEntity().Get<eng::UiRect>() : nullptr;
    return shape != nullptr ? shape->SizeDelta().y : 0.0f;
}

eng::CellView* NewsPage::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    ListNewsItem* row_template = cellTemplate.Get();
    if (row_template == nullptr) return nullptr;
    auto* row = dynamic_cast<ListNewsItem*>(list.GetCellView(*row_template));
    if (row == nullptr) return nullptr;
    // Turns the list index into a vector index: with five lines, row 0 reads entry 4, the newest,
    // and row 4 reads entry 0. The list must be reloaded after the vector changes for this to
    // hold.
    const auto i = static_cast<int32_t>(news.size()) - 1 - dataIndex;
    row->GetEntity().name = "news - " + std::to_string(i);
    const NewsEntry& entry = news[static_cast<size_t>(i)];
    WorldController* running = world();
    Simulator* turns = running != nullptr ? running->simulator : nullptr;
    // Without a simulator the row still gets its news, with a default date.
    row->InitWithNews(entry, turns != nullptr ? turns->GetDate(entry.gameturn) : korvun::engine::VeskoDate {});
    // The template is kept inactive, so the row taken from it is switched on explicitly.
    row->GetEntity().SetActive(true);
    return row;
}

void NewsPage::Serialize(Context& context, Phase phase)
{
    SerializeLines(context, phase, news);
}

void NewsPage::SerializeEmpty(Context& context, Phase phase)
{
    // On loading, the saved lines are read into this vector and dropped with it, which leaves the
    // stream just behind them.
    std::vector<NewsEntry> none;
    SerializeLines(context, phase, none);
}

void NewsPage::SerializeLines(Context& context, Phase phase, std::vector<NewsEntry>& lines)
{
    auto count = static_cast<int32_t>(lines.size());
    // The count comes first in both directions: saving writes the size, loading overwrites it with
    // the stored number.
    context.Serialize(count);
    if (phase != Phase::Loading) {
        for (NewsEntry& entry : lines)
            entry.Serialize(context, phase);
        return;
    }
    // Checked before any entry is read; a count of 0 passes and appends nothing.
    if (count < 0) throw korvun::engine::DataFormatError("the news page holds a negative number of lines");
    // The page takes the saved lines only once all of them are read, so a refused save leaves it as it was.
    std::vector<NewsEntry> saved;
    for (int32_t i = 0; i < count; ++i) {
        NewsEntry entry;
        entry.Serialize(context, phase);
        saved.push_back(std::move(entry));
    }
    // Appends instead of replacing: a page with two lines that loads three ends with five.
    lines.insert(lines.end(), std::make_move_iterator(saved.begin()), std::make_move_iterator(saved.end()));
}

void NewsPage::LoadDummyNews()
{
    // Here g takes the 500 odd values from 1 to 999, and with four lines each that makes 2000
    // entries. The low line uses g - 1, so the even turns from 0 to 998 are covered too.
    for (int32_t g = 1; g < 1000; g += 2) {
        Add(NewsEntry("Strong and stable", NewsEntry::Low, g - 1));
        Add(NewsEntry("Brisel was here", NewsEntry::Medium, g));
        Add(NewsEntry("To space and beyond", NewsEntry::High, g));
        Add(NewsEntry("Is this real life?", NewsEntry::Real, g));
    }
}

void NewsPage::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("scroller", scroller);
    // The key differs from the member's name because template is a reserved word in C++.
    f.Add("template", cellTemplate);
    f.Add("nothingToShowText", nothingToShowText);
    f.Add("newsMiniView", newsMiniView);
}

} // namespace korvun::game
