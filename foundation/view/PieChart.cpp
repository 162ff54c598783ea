/*
 * Keeps a list of slice handles with a running total of their values, and lays the slices round
 * the circle from those two. Adding, updating and removing a slice each adjust the total by the
 * value concerned, so Draw can divide by it without summing again. After adding or updating, the
 * picture is stale until the next Draw; a removal redraws at once, and a change of size redraws on
 * the next frame.
 */
#include "foundation/view/PieChart.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/view/PieSlice.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>

namespace korvun::ui {

using korvun::engine::Log;

PieSlice* PieChart::AddSlice(const std::string& id, float value, eng::Color colour)
{
    const PieSlice* original = sliceTemplate.Get();
    if (original == nullptr) {
        Log::Error("Pie chart {0} has no slice template to add {1} with", korvun::Utils::GetObjectPath(this), id);
        return nullptr;
    }
    eng::Entity& copy = eng::Instantiate(original->GetEntity(), &GetTransform());
    copy.SetActive(true);
    copy.GetTransform().SetLocalPosition({ 0, 0, 0 });
    copy.GetTransform().SetLocalScale({ 1, 1, 1 });
    copy.name = id;
    PieSlice* slice = copy.Get<PieSlice>();
    slices.emplace_back(slice);
    slice->Init(id, value, colour, GetSize());
    totalValue += value;
    return slice;
}

eng::Vector2 PieChart::GetSize() const
{
    const eng::UiRect* own = rect.Get();
    if (own == nullptr) own = GetEntity().Get<eng::UiRect>();
    return own != nullptr ? own->Size() : eng::Vector2 { 0, 0 };
}

void PieChart::Draw()
{
    float start = 0.0f;
    int32_t index = 0;
    for (const eng::Handle<PieSlice>& handle : slices) {
        PieSlice* slice = handle.Get();
        if (slice == nullptr) continue;
        // Starts are negated to run clockwise: values 1, 1 and 2 total 4 and start at 0, -90 and
        // -180 degrees. Handles whose slice is gone use up no index.
        slice->Draw(*this, -start, GetSize(), index++);
        if (totalValue != 0.0f) start += slice->value / totalValue * 360.0f;
    }
}

void PieChart::OnFirstFrame()
{
    // Layout has to settle before the size is read, or the first drawing could use a stale
    // rectangle.
    eng::UiSystem::Of(eng::Engine::Current()).UpdateLayouts();
    sizeDelta = GetSize();
    Draw();
}

void PieChart::OnFrame()
{
    const eng::Vector2 size = GetSize();
    const eng::Vector2 change = size - sizeDelta;
    // This compares a squared length, so 1e-10 stands for a change of 0.00001 units. sizeDelta
    // moves on only with a redraw, so slow drift adds up until it passes the threshold.
    if (change.x * change.x + change.y * change.y >= 1e-10f) {
        sizeDelta = size;
        Draw();
    }
}

PieSlice* PieChart::GetSlice(const std::string& id) const
{
    for (const eng::Handle<PieSlice>& handle : slices)
        if (PieSlice* slice = handle.Get(); slice != nullptr && slice->id == id) return slice;
    Log::Warning("Unable to find slice with id {0} in pie chart {1}", id, korvun::Utils::GetObjectPath(this));
    return nullptr;
}

PieSlice* PieChart::GetSlice(int32_t index) const
{
    // Count includes handles whose slice no longer exists, so an index in range can still give
    // null.
    if (index < 0 || index >= Count()) {
        Log::Warning("index {0} is out of range", index);
        return nullptr;
    }
    return slices[static_cast<size_t>(index)].Get();
}

void PieChart::UpdateSlice(const std::string& id, float value)
{
    SetSliceValue(GetSlice(id), value);
}

void PieChart::UpdateSlice(int32_t index, float value)
{
    SetSliceValue(GetSlice(index), value);
}

void PieChart::SetSliceValue(PieSlice* slice, float value)
{
    if (slice == nullptr) return;
    // With a total of 10, changing a slice from 3 to 5 gives 12.
    totalValue = totalValue - slice->value + value;
    slice->value = value;
}

void PieChart::RemoveSlice(const std::string& id)
{
    DeleteSlice(GetSlice(id));
}

void PieChart::RemoveSlice(int32_t index)
{
    DeleteSlice(GetSlice(index));
}

void PieChart::DeleteSlice(PieSlice* slice)
{
    if (slice == nullptr) return;
    // The slice came from GetSlice, so its handle is in the list and find_if can't return end,
    // which erase must not be given.
    slices.erase(std::find_if(
        slices.begin(), slices.end(), [&](const eng::Handle<PieSlice>& handle) { return handle.Get() == slice; }));
    totalValue -= slice->value;
    eng::Destroy(slice->GetEntity());
    Draw();
}

void PieChart::ClearChart()
{
    for (const eng::Handle<PieSlice>& handle : slices)
        if (PieSlice* slice = handle.Get()) eng::Destroy(slice->GetEntity());
    // Setting zero outright also drops any rounding error gathered by repeated additions and
    // subtractions.
    totalValue = 0.0f;
    slices.clear();
}

void PieChart::Reflect(eng::Fields& f)
{
    f.Add("slices", slices);
    f.Add("template", sliceTemplate);
    f.Add("totalValue", totalValue);
    f.Add("rect", rect);
    f.Add("iconRadius", iconRadius);
    f.Add("percentageTextRadius", percentageTextRadius);
    f.Add("iconHideAngle", iconHideAngle);
    f.Add("textHidePercentage", textHidePercentage);
}

} // namespace korvun::ui
