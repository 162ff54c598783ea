#pragma once

#include "game/view/Window.h"
#include "game/world/NewsSystem.h"

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/ui/RecyclingScrollList.h"

#include <vector>

namespace eng {
class Entity;
}

namespace korvun::engine {
class MiniView;
} // namespace korvun::engine

namespace korvun::game {

class ListNewsItem;

/// The news window: every news line of the game, newest first, in a recycling list whose rows take their
/// priority's colours. Its lines are kept with the saved game.
class NewsPage final : public Window, public eng::IRecyclingListSource, public korvun::engine::Serializable {
    ENG_SCRIPT(NewsPage, 0)
    ENG_METHODS(CloseWithSound)

public:
    /// Keeps the line and, while the page is open, shows it at once in the first row.
    void Add(const NewsEntry& news);
    /// Not while the tutorial keeps the news button to itself.
    bool CanOpen() const override;

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

    /// Every line, oldest first. Loading appends the saved lines to those already kept.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The record of a page without lines, for a screen that has none: it writes no line and reads past them.
    static void SerializeEmpty(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// Developer sample data: a thousand turns of lines of every priority.
    void LoadDummyNews();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::RecyclingScrollList> scroller;
    eng::Handle<ListNewsItem> cellTemplate; ///< The row the list copies and recycles ("template" in the layout).
    std::vector<NewsEntry> news;
    eng::Handle<eng::Entity> nothingToShowText; ///< Optional; shown while there is no line.
    /// The still news picture over the lines, filmed while the page shows; optional.
    eng::Handle<korvun::engine::MiniView> newsMiniView;

protected:
    void OnCreated() override;

private:
    static void SerializeLines(
        korvun::engine::Context& context, korvun::engine::Phase phase, std::vector<NewsEntry>& lines);
    void ReloadList();

    eng::Connection m_will_show;
    eng::Connection m_will_hide;
};

} // namespace korvun::game
