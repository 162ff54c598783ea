#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/UiRect.h"

#include <cstdint>
#include <vector>

namespace eng {

/// How large an element wants to be along one axis, for the layout groups that arrange it.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f; ///< Its share of space left over (0: none).
};

/// Overrides what an element reports to the layout group above it; -1 leaves a value to the element.
class LayoutElement final : public Script {
    ENG_SCRIPT(LayoutElement, 0)

public:
    bool ignoreLayout = false; ///< The group leaves this element where it is and does not count it.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Reflect(Fields& fields) override;
};

/// Inner margins of a layout group, interface units.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    bool operator==(const RectOffset&) const = default;
};
ENG_RECORD(RectOffset, left, right, top, bottom)

/// Base of the layout groups: places and sizes the active child rectangles (in sibling order, skipping those
/// whose LayoutElement ignores layout) every frame before the interface is laid out, and reports its own
/// preferred size to whatever arranges or fits it.
class LayoutGroup : public Script {
public:
    RectOffset padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    /// What the group needs to show its children as they want to be.
    virtual LayoutSizes Sizes(RectAxis axis) = 0;
    /// Places the children in the group's rectangle now.
    virtual void Arrange() = 0;

    /// What an element reports along an axis: its LayoutElement's values where set, else those of its own
    /// layout group or label, else nothing (0).
    static LayoutSizes SizesOf(UiRect& element, RectAxis axis);

    void Reflect(Fields& fields) override;

protected:
    void OnLateFrame() override { Arrange(); }
    /// The children the group arranges.
    std::vector<UiRect*> Children() const;
    /// Sets a child's rectangle from its top-left corner's offset from the group's top-left, and its size.
    static void Place(UiRect& child, Vector2 top_left_offset, Vector2 size);
    /// Where along the free space the children go: 0, 0.5 or 1 of it, by the alignment's column or row.
    float AlignmentShare(RectAxis axis) const;
};

/// A row (horizontal) or a column (vertical) of children, with spacing, optional sizing of the children and a
/// reversed order (a row read right to left).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true; ///< The group sets the children's widths (else it only places them).
    bool childControlHeight = true;
    bool childForceExpandWidth = true; ///< Children share space left over even without flexible sizes.
    bool childForceExpandHeight = true;
    bool reverseArrangement = false; ///< Last child first: right to left in a row, bottom up in a column.

    LayoutSizes Sizes(RectAxis axis) override;
    void Arrange() override;
    void Reflect(Fields& fields) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool is_vertical)
        : m_vertical(is_vertical)
    {
    }

private:
    bool m_vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENG_SCRIPT(HorizontalLayoutGroup, 0)

public:
    HorizontalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(false)
    {
    }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENG_SCRIPT(VerticalLayoutGroup, 0)

public:
    VerticalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(true)
    {
    }
};

enum class GridConstraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };
ENG_ENUM(GridConstraint, "GridConstraint", { "Flexible", 0 }, { "FixedColumnCount", 1 }, { "FixedRowCount", 2 })

/// Children in cells of one size, filled row by row from the top-left (from the top-right when
/// reverseArrangement is set, for right-to-left reading).
class GridLayoutGroup final : public LayoutGroup {
    ENG_SCRIPT(GridLayoutGroup, 0)

public:
    Vector2 cellSize { 100.0f, 100.0f };
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;
    bool reverseArrangement = false;

    /// Columns for a number of children in the current width.
    int32_t Columns(int32_t children) const;
    LayoutSizes Sizes(RectAxis axis) override;
    void Arrange() override;
    void Reflect(Fields& fields) override;
};

enum class FitMode : int32_t { Unconstrained, MinSize, PreferredSize };
ENG_ENUM(FitMode, "FitMode", { "Unconstrained", 0 }, { "MinSize", 1 }, { "PreferredSize", 2 })

/// Sizes its element to what the element reports (its layout group's or label's size), before the groups
/// arrange: a list's content grows with its rows, a tooltip's box with its text.
class ContentSizeFitter final : public Script {
    ENG_SCRIPT(ContentSizeFitter, -10)

public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Sizes the element now.
    void Fit();
    void Reflect(Fields& fields) override;

protected:
    void OnLateFrame() override { Fit(); }
};

} // namespace eng
