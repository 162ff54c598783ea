#pragma once

#include "foundation/core/VeskoDate.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/ui/RecyclingScrollList.h"

namespace eng {
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {

struct NewsEntry;

/// One row of the news page: the line's date and title on its priority's background.
class ListNewsItem final : public eng::CellView {
    ENG_SCRIPT(ListNewsItem, 0)

public:
    void InitWithNews(const NewsEntry& news, const korvun::engine::VeskoDate& date);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> date;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::UiRect> rectangle;
};

} // namespace korvun::game
