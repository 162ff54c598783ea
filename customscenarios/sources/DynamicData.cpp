#include "customscenarios/sources/DynamicData.h"

#include "customscenarios/sources/CultureTextOrder.h"

#include <algorithm>
#include <string_view>

namespace com::korvunworks::foundation::sources {

namespace {

/// Titles in reading order; an untitled option sorts before every titled one, and two untitled options
/// are equal.
class TitleOrder {
public:
    bool operator()(const std::unique_ptr<DataOption>& left, const std::unique_ptr<DataOption>& right) const
    {
        if (left->title.empty() || right->title.empty()) return left->title.empty() && !right->title.empty();
        return m_texts(left->title, right->title);
    }

private:
    CultureTextOrder m_texts;
};

const TitleOrder& SharedTitleOrder()
{
    static const TitleOrder s_order;
    return s_order;
}

} // namespace

void DynamicData::SortByTitle()
{
    // Stable, so that options with equal titles keep the order they were added in.
    std::stable_sort(options.begin(), options.end(), SharedTitleOrder());
}

} // namespace com::korvunworks::foundation::sources
