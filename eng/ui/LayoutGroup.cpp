/*
 * Measures and places the child rectangles of rows, columns and grids, and fits an element to its
 * content. Sizes are asked one axis at a time and flow upwards: SizesOf() asks a nested group,
 * which asks its own children in turn. Placement flows downwards: Arrange() divides the group's
 * current size and Place() writes each child's rectangle, so an outer group should arrange before
 * the groups inside it. Arranging and fitting both finish by forcing an update of the rectangle,
 * so that what follows reads the new sizes.
 */
#include "eng/ui/LayoutGroup.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The values run row by row, three to a row; AlignmentShare() relies on that order.
constexpr EnumValueName kAlignmentNames[]
    = { { "UpperLeft", 0 }, { "UpperCenter", 1 }, { "UpperRight", 2 }, { "MiddleLeft", 3 }, { "MiddleCenter", 4 },
          { "MiddleRight", 5 }, { "LowerLeft", 6 }, { "LowerCenter", 7 }, { "LowerRight", 8 } };
constexpr EnumInfo kAlignmentInfo { "TextAlignment", kAlignmentNames };

float Axis(Vector2 value, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? value.x : value.y;
}

} // namespace

void LayoutElement::Reflect(Fields& fields)
{
    fields.Add("ignoreLayout", ignoreLayout);
    fields.Add("minWidth", minWidth);
    fields.Add("minHeight", minHeight);
    fields.Add("preferredWidth", preferredWidth);
    fields.Add("preferredHeight", preferredHeight);
    fields.Add("flexibleWidth", flexibleWidth);
    fields.Add("flexibleHeight", flexibleHeight);
}

// A group on the element takes precedence over a label, and an enabled LayoutElement then replaces
// single values of either. An element with none of these keeps the LayoutSizes defaults.
LayoutSizes LayoutGroup::SizesOf(UiRect& element, RectAxis axis)
{
    LayoutSizes sizes;
    Entity& entity = element.GetEntity();
    if (auto* group = entity.Get<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        sizes = group->Sizes(axis);
    } else if (auto* label = entity.Get<Label>(); label && label->IsActiveAndEnabled()) {
        // A label supplies only a preferred size; its minimum stays at the default unless a
        // LayoutElement sets one.
        sizes.preferred = axis == RectAxis::Horizontal ? label->PreferredWidth() : label->PreferredHeight();
    }
    if (auto* overrides = entity.Get<LayoutElement>(); overrides && overrides->IsActiveAndEnabled()) {
        bool across = axis == RectAxis::Horizontal;
        float min = across ? overrides->minWidth : overrides->minHeight;
        float preferred = across ? overrides->preferredWidth : overrides->preferredHeight;
        float flexible = across ? overrides->flexibleWidth : overrides->flexibleHeight;
        // A negative override means "not set" and keeps the measured value, while zero is a real
        // override.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    // Keeps preferred from falling below min, which the squeeze in Arrange() builds on: a label
    // preferring 30 with a minimum override of 50 ends up preferring 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

std::vector<UiRect*> LayoutGroup::Children() const
{
    std::vector<UiRect*> children;
    for (Transform* child : GetTransform().Children()) {
        Entity& entity = child->GetEntity();
        // Inactive and dying children take up no room and leave no gap.
        if (!entity.ActiveSelf() || entity.IsDestroyPending()) continue;
        auto* rect = entity.Get<UiRect>();
        if (!rect) continue;
        if (auto* overrides = entity.Get<LayoutElement>(); overrides && overrides->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

void LayoutGroup::Place(UiRect& child, Vector2 top_left_offset, Vector2 size)
{
    // Anchored at the group's top-left corner; the pivot stays the child's own.
    Vector2 pivot = child.Pivot();
    // With both anchors on one point the size delta is the child's whole size, which is also how
    // the groups read it back for children they do not control.
    child.SetAnchors({ 0.0f, 1.0f }, { 0.0f, 1.0f });
    child.SetSizeDelta(size);
    // Offsets count down from the top while anchored positions count up, hence the sign. Offset
    // (10, 20), size (100, 40) and a centred pivot give (60, -40).
    child.SetAnchoredPosition(
        { top_left_offset.x + pivot.x * size.x, -(top_left_offset.y + (1.0f - pivot.y) * size.y) });
}

float LayoutGroup::AlignmentShare(RectAxis axis) const
{
    // LowerCenter is 7: 7 % 3 = 1 gives a horizontal share of 0.5, and 7 / 3 = 2 gives a vertical
    // share of 1, so all spare room goes above.
    int index = static_cast<int>(childAlignment);
    int place = axis == RectAxis::Horizontal ? index % 3 : index / 3; // columns left..right, rows upper..lower
    return static_cast<float>(place) * 0.5f;
}

void LayoutGroup::Reflect(Fields& fields)
{
    fields.Add("padding", padding);
    fields.Add("childAlignment", childAlignment).Names(kAlignmentInfo);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(RectAxis axis)
{
    // True when the asked axis is the one the children are lined up on. Sizes add up along it;
    // across it the largest child decides.
    bool along = (axis == RectAxis::Vertical) == m_vertical;
    float pad = axis == RectAxis::Horizontal ? static_cast<float>(padding.left + padding.right)
                                             : static_cast<float>(padding.top + padding.bottom);
    bool control = axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
    LayoutSizes total;
    std::vector<UiRect*> children = Children();
    for (UiRect* child : children) {
        LayoutSizes sizes = SizesOf(*child, axis);
        // A child whose size is not controlled counts with the size it has now, as minimum and
        // preferred alike, so it is neither squeezed nor grown.
        if (!control) sizes.min = sizes.preferred = Axis(child->SizeDelta(), axis);
        if (along) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    if (along && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    // Padding is a length, so it joins min and preferred but not flexible, which is a weight for
    // sharing spare room.
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange()
{
    auto* own = GetEntity().Get<UiRect>();
    if (!own) return;
    std::vector<UiRect*> children = Children();
    // Reversed before measuring, so that main_sizes, lengths and children keep matching indices.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    RectAxis main = m_vertical ? RectAxis::Vertical : RectAxis::Horizontal;
    RectAxis cross = m_vertical ? RectAxis::Horizontal : RectAxis::Vertical;
    Vector2 inner { own->Size().x - static_cast<float>(padding.left + padding.right),
        own->Size().y - static_cast<float>(padding.top + padding.bottom) };
    bool control_main = m_vertical ? childControlHeight : childControlWidth;
    bool control_cross = m_vertical ? childControlWidth : childControlHeight;
    bool expand_main = m_vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expand_cross = m_vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<LayoutSizes> main_sizes;
    float total_min = 0.0f;
    float total_preferred = 0.0f;
    float total_flexible = 0.0f;
    for (UiRect* child : children) {
        LayoutSizes sizes = SizesOf(*child, main);
        if (!control_main) sizes.min = sizes.preferred = Axis(child->SizeDelta(), main);
        // Forced expansion gives each child a weight of at least 1; a larger weight of its own
        // still earns a larger share.
        if (expand_main && control_main) sizes.flexible = std::max(sizes.flexible, 1.0f);
        main_sizes.push_back(sizes);
        total_min += sizes.min;
        total_preferred += sizes.preferred;
        total_flexible += sizes.flexible;
    }
    // The empty case is separate because size() is unsigned and subtracting 1 from zero would wrap
    // to a huge count.
    float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    float available = Axis(inner, main) - gaps;
    // Short of room: between the minimum and preferred sizes; with room to spare: the flexible share.
    float squeeze = total_preferred > total_min
        ? std::clamp((available - total_min) / (total_preferred - total_min), 0.0f, 1.0f)
        : 1.0f;
    float spare = std::max(available - total_preferred, 0.0f);
    float used = 0.0f;
    std::vector<float> lengths;
    for (const LayoutSizes& sizes : main_sizes) {
        // Minimums 20 and 40 with preferred sizes 60 and 80 in 100 units give a squeeze of (100 -
        // 60) / (140 - 60) = 0.5, so lengths 40 and 60. Below the total minimum the squeeze is 0
        // and the children overflow at their minimums.
        float length = sizes.min + (sizes.preferred - sizes.min) * squeeze;
        // With 60 units to spare, weights 1 and 3 add 15 and 45.
        if (control_main && total_flexible > 0.0f) length += spare * sizes.flexible / total_flexible;
        lengths.push_back(length);
        used += length;
    }
    // Flexible children have already taken the spare room, so alignment only shifts the row when
    // none of it was shared out. With 60 units left over, a centred row starts 30 further in.
    float lead = total_flexible > 0.0f && control_main ? 0.0f : (available - used) * AlignmentShare(main);
    // Children that overflow start at the padding edge and run past the far end, whatever the
    // alignment.
    lead = std::max(lead, 0.0f);
    float at = (m_vertical ? static_cast<float>(padding.top) : static_cast<float>(padding.left)) + lead;
    for (std::size_t i = 0; i < children.size(); ++i) {
        UiRect& child = *children[i];
        LayoutSizes across = SizesOf(child, cross);
        float cross_room = Axis(inner, cross);
        // Expanding or flexible children fill the room; others take their preferred size, limited
        // to the room but not below their minimum. In a room of 100, preferring 140 gives 100, or
        // 120 if that is the minimum. The upper bound is raised to the minimum because std::clamp
        // needs ordered bounds.
        float cross_length = control_cross
            ? std::clamp(expand_cross || across.flexible > 0.0f ? cross_room : across.preferred, across.min,
                std::max(cross_room, across.min))
            : Axis(child.SizeDelta(), cross);
        float cross_at = (m_vertical ? static_cast<float>(padding.left) : static_cast<float>(padding.top))
            + std::max(cross_room - cross_length, 0.0f) * AlignmentShare(cross);
        Vector2 offset = m_vertical ? Vector2 { cross_at, at } : Vector2 { at, cross_at };
        Vector2 size = m_vertical ? Vector2 { cross_length, lengths[i] } : Vector2 { lengths[i], cross_length };
        Place(child, offset, size);
        at += lengths[i] + spacing;
    }
    own->ForceUpdate();
}

void HorizontalOrVerticalLayoutGroup::Reflect(Fields& fields)
{
    LayoutGroup::Reflect(fields);
    fields.Add("spacing", spacing);
    fields.Add("childControlWidth", childControlWidth);
    fields.Add("childControlHeight", childControlHeight);
    fields.Add("childForceExpandWidth", childForceExpandWidth);
    fields.Add("childForceExpandHeight", childForceExpandHeight);
    fields.Add("reverseArrangement", reverseArrangement);
}

int32_t GridLayoutGroup::Columns(int32_t children) const
{
    // Answering 1 for an empty grid keeps the column count usable as a divisor and the final
    // clamp's bounds in order.
    if (children <= 0) return 1;
    if (constraint == GridConstraint::FixedColumnCount) return std::max(constraintCount, 1);
    if (constraint == GridConstraint::FixedRowCount) {
        int32_t rows = std::max(constraintCount, 1);
        // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3
        // columns.
        return std::max((children + rows - 1) / rows, 1);
    }
    auto* own = GetEntity().Get<UiRect>();
    float width = own ? own->Size().x - static_cast<float>(padding.left + padding.right) : 0.0f;
    float step = cellSize.x + spacing.x;
    // n columns need n cells but only n - 1 gaps, so one extra gap is added before dividing: width
    // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact
    // fit from being rounded down to one column fewer.
    int32_t fit = step > 0.0f ? static_cast<int32_t>(std::floor((width + spacing.x) / step + 0.001f)) : 1;
    return std::clamp(fit, 1, children);
}

LayoutSizes GridLayoutGroup::Sizes(RectAxis axis)
{
    auto count = static_cast<int32_t>(Children().size());
    // A flexible grid's preferred width cannot depend on the width it currently has, so it asks
    // for a roughly square block: 7 children give 3 columns.
    int32_t columns = constraint == GridConstraint::Flexible
        ? std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(std::max(count, 1))))))
        : Columns(count);
    // The height follows the columns that fit the present width, as in Arrange(), so the width
    // must be set before the vertical size is asked.
    if (axis == RectAxis::Vertical) columns = Columns(count);
    int32_t rows = count > 0 ? (count + columns - 1) / columns : 0;
    LayoutSizes sizes;
    if (axis == RectAxis::Horizontal) {
        // Columns that no child reaches are not counted: 5 fixed columns with 2 children measure 2
        // wide. An empty grid still measures one cell.
        int32_t shown = std::min(columns, std::max(count, 1));
        sizes.preferred = static_cast<float>(padding.left + padding.right) + cellSize.x * static_cast<float>(shown)
            + spacing.x * static_cast<float>(std::max(shown - 1, 0));
        sizes.min = static_cast<float>(padding.left + padding.right) + cellSize.x;
    } else {
        sizes.preferred = static_cast<float>(padding.top + padding.bottom) + cellSize.y * static_cast<float>(rows)
            + spacing.y * static_cast<float>(std::max(rows - 1, 0));
        // Rows cannot be squeezed, so the minimum height is the full height, while the minimum
        // width above is a single column.
        sizes.min = sizes.preferred;
    }
    return sizes;
}

void GridLayoutGroup::Arrange()
{
    auto* own = GetEntity().Get<UiRect>();
    if (!own) return;
    std::vector<UiRect*> children = Children();
    auto count = static_cast<int32_t>(children.size());
    int32_t columns = Columns(count);
    int32_t rows = count > 0 ? (count + columns - 1) / columns : 0;
    Vector2 block { cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1),
        cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(std::max(rows - 1, 0)) };
    Vector2 inner { own->Size().x - static_cast<float>(padding.left + padding.right),
        own->Size().y - static_cast<float>(padding.top + padding.bottom) };
    // Alignment moves the block as a whole; a short last row is not centred by itself. A block
    // larger than the inner room starts at the padding edge.
    Vector2 start { static_cast<float>(padding.left)
            + std::max(inner.x - block.x, 0.0f) * AlignmentShare(RectAxis::Horizontal),
        static_cast<float>(padding.top) + std::max(inner.y - block.y, 0.0f) * AlignmentShare(RectAxis::Vertical) };
    for (int32_t i = 0; i < count; ++i) {
        int32_t column = i % columns;
        // Mirrors the columns within each row, so with 3 columns the first child lands in column
        // 2; rows still fill from the top.
        if (reverseArrangement) column = columns - 1 - column;
        int32_t row = i / columns;
        // Every child gets the cell size, whatever sizes it asks for itself.
        Place(*children[static_cast<std::size_t>(i)],
            { start.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                start.y + static_cast<float>(row) * (cellSize.y + spacing.y) },
            cellSize);
    }
    own->ForceUpdate();
}

void GridLayoutGroup::Reflect(Fields& fields)
{
    LayoutGroup::Reflect(fields);
    fields.Add("cellSize", cellSize);
    fields.Add("spacing", spacing);
    fields.Add("constraint", constraint);
    fields.Add("constraintCount", constraintCount).Min(1);
    fields.Add("reverseArrangement", reverseArrangement);
}

void ContentSizeFitter::Fit()
{
    auto* own = GetEntity().Get<UiRect>();
    if (!own) return;
    auto fit = [&](RectAxis axis, FitMode mode) {
        if (mode == FitMode::Unconstrained) return;
        // Measures the element as a parent group would, so its own LayoutElement overrides count
        // here too.
        LayoutSizes sizes = LayoutGroup::SizesOf(*own, axis);
        float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
        // A rectangle that already fits within the tolerance is not written again.
        if (std::abs(Axis(own->Size(), axis) - size) > 1e-4f) own->SetSizeWithCurrentAnchors(axis, size);
    };
    // Width comes first because a label's preferred height and a flexible grid's row count both
    // depend on it.
    fit(RectAxis::Horizontal, horizontalFit);
    fit(RectAxis::Vertical, verticalFit);
    own->ForceUpdate(); // the groups arranging next read the new size
}

void ContentSizeFitter::Reflect(Fields& fields)
{
    fields.Add("horizontalFit", horizontalFit);
    fields.Add("verticalFit", verticalFit);
}

} // namespace eng
