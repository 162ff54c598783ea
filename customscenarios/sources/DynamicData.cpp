#include "customscenarios/sources/DynamicData.h"

#include <algorithm>
#include <string_view>

namespace com::korvunworks::foundation::sources {

namespace {

/// Titles in reading order: letters compare without regard to case first (so "apple" comes before
/// "Banana"), and only titles that differ in case alone fall back to their exact text.
class TitleOrder {
public:
    bool operator()(const std::unique_ptr<DataOption>& left, const std::unique_ptr<DataOption>& right) const
    {
        return Compare(left->title, right->title) < 0;
    }

    static int Compare(std::string_view left, std::string_view right)
    {
        // An untitled option sorts before every titled one; two untitled options are equal.
        if (left.empty() || right.empty()) return static_cast<int>(!left.empty()) - static_cast<int>(!right.empty());
        const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        const size_t common = std::min(left.size(), right.size());
        for (size_t i = 0; i < common; ++i) {
            const int a = folded(static_cast<unsigned char>(left[i]));
            const int b = folded(static_cast<unsigned char>(right[i]));
            if (a != b) return a < b ? -1 : 1;
        }
        if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
        return left.compare(right);
    }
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
