#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class UiRect;
}

namespace korvun::ui {

class PieSlice;

/// A few named values as slices of a circle, each filled to its share of the total and turned to start where
/// the one before it ends. The owner updates values by name and then draws; a resize redraws by itself.
class PieChart final : public eng::Script {
    ENG_SCRIPT(PieChart, 0)

public:
    /// A copy of the template named id under the chart, counted into the total; drawn by the next Draw.
    PieSlice* AddSlice(const std::string& id, float value, eng::Color colour);
    eng::Vector2 GetSize() const;
    void Draw();
    /// The first slice of that id; none with a warning.
    PieSlice* GetSlice(const std::string& id) const;
    PieSlice* GetSlice(int32_t index) const;
    /// Replaces the value and keeps the total; drawn by the next Draw.
    void UpdateSlice(const std::string& id, float value);
    void UpdateSlice(int32_t index, float value);
    void RemoveSlice(const std::string& id);
    void RemoveSlice(int32_t index);
    void ClearChart();
    int32_t Count() const { return static_cast<int32_t>(slices.size()); }

    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<PieSlice>> slices;
    eng::Handle<PieSlice> sliceTemplate; ///< What AddSlice copies.
    float totalValue = 0.0f;
    eng::Handle<eng::UiRect> rect;
    float iconRadius = 0.5f; ///< Of half the chart's height.
    float percentageTextRadius = 0.3f;
    float iconHideAngle = 30.0f; ///< A slice must span more degrees to show its icon.
    float textHidePercentage = 0.01f; ///< A slice must fill at least this share to show its label.
    eng::Vector2 sizeDelta { 0, 0 }; ///< The size last drawn for.

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SetSliceValue(PieSlice* slice, float value);
    void DeleteSlice(PieSlice* slice);
};

} // namespace korvun::ui
