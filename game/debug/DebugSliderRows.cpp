/*
 * Keeps a column of slider rows in step with the sliders the world offers at the moment. On a late
 * frame with the card active in the hierarchy, Refresh collects the world's sliders, passes them
 * to Register, which finds or makes the row of that title and stamps it with the pass number, and
 * then removes rows left with an older stamp. A drag goes the other way, through OnSliderChanged
 * to the action last bound to the row.
 */
#include "game/debug/DebugSliderRows.h"

#include "game/menus/MenuWidgets.h"
#include "game/view/GameView.h"
#include "game/world/WorldDebugTables.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Format.h"

namespace korvun::game {

using korvun::engine::Format;

namespace {

struct SliderRow {
    eng::Entity* row;
    eng::Label* title;
    eng::Label* value;
    eng::Slider* slider;
};

SliderRow BuildSliderRow(eng::Transform& parent, const std::string& name)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 1 }, { 1, 1 }, { 0, DebugSliderRows::kRowHeight });
    rect.SetPivot({ 0.5f, 1.0f });
    eng::Label& title
        = AddLabel(rect.GetTransform(), "Title", "", 14, { 0.02f, 0.5f }, { 0.7f, 1 }, eng::Color::White());
    title.alignment = eng::TextAlignment::MiddleLeft;
    // Titles are shown as written, with no markup read in them.
    title.richText = false;
    eng::Label& value
        = AddLabel(rect.GetTransform(), "Value", "", 14, { 0.7f, 0.5f }, { 0.98f, 1 }, eng::Color::White());
    value.alignment = eng::TextAlignment::MiddleRight;
    eng::UiRect& track = AddRect(rect.GetTransform(), "Slider", { 0.02f, 0.08f }, { 0.98f, 0.45f });
    eng::Image& back = track.GetEntity().Add<eng::Image>();
    back.color = { 0.25f, 0.27f, 0.3f, 1.0f };
    eng::UiRect& fillArea = AddRect(track.GetTransform(), "Fill Area", { 0, 0 }, { 1, 1 });
    eng::UiRect& fill = AddRect(fillArea.GetTransform(), "Fill", { 0, 0 }, { 0, 1 });
    eng::Image& fillImage = fill.GetEntity().Add<eng::Image>();
    fillImage.color = { 0.3f, 0.7f, 0.9f, 1.0f };
    // The fill takes no pointer hits, so a press on it reaches the track behind.
    fillImage.raycastTarget = false;
    // The area is narrower than the track by 12, the handle's own width, so the handle does not
    // stick out at either end of its travel.
    eng::UiRect& handleArea = AddRect(track.GetTransform(), "Handle Area", { 0, 0 }, { 1, 1 }, { -12, 0 });
    eng::UiRect& handle = AddRect(handleArea.GetTransform(), "Handle", { 0, 0 }, { 0, 1 }, { 12, 6 });
    handle.GetEntity().Add<eng::Image>().color = { 0.95f, 0.95f, 0.95f, 1.0f };
    eng::Slider& slider = track.GetEntity().Add<eng::Slider>();
    slider.targetGraphic = &back;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    return { &rect.GetEntity(), &title, &value, &slider };
}

} // namespace

DebugSliderRows& DebugSliderRows::Build(eng::Transform& parent, const std::string& name)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 0 }, { 1, 1 });
    eng::UiRect& content = AddRect(rect.GetTransform(), "Content", { 0, 0 }, { 1, 1 });
    DebugSliderRows& rows = rect.GetEntity().Add<DebugSliderRows>();
    rows.content = &content;
    return rows;
}

void DebugSliderRows::Register(
    const std::string& title, float initial, float min, float max, DebugSliders::Changed callback)
{
    Bundle* bundle = Find(title);
    if (bundle == nullptr) {
        const SliderRow made = BuildSliderRow(content ? content->GetTransform() : GetTransform(), title);
        // Each bundle has its own heap allocation because the slider's lambda keeps a plain
        // pointer to it, which must stay valid while lookup grows and moves its elements.
        auto fresh = std::make_shared<Bundle>();
        fresh->row = made.row;
        fresh->title = made.title;
        fresh->value = made.value;
        fresh->slider = made.slider;
        // Find compares label texts, so the title must be set here or the next pass would make a
        // second row.
        made.title->SetText(title);
        Bundle* kept = fresh.get();
        fresh->moved = made.slider->onValueChanged.Connect([this, kept](float) { OnSliderChanged(*kept); });
        lookup.push_back(std::move(fresh));
        bundle = kept;
        Place();
    }
    bundle->e = std::move(callback);
    // The stamp keeps the row alive through the sweep in Refresh; a title registered twice in one
    // pass shares one row, and the later values win.
    bundle->generation = generation;
    if (eng::Label* shown = bundle->value.Get()) shown->SetText(Format(valueFormat, initial));
    if (eng::Slider* slider = bundle->slider.Get()) {
        // The range goes first, so the new value is not held to the limits of the previous
        // registration.
        slider->SetRange(min, max);
        // Registration repeats every visible frame, so a notifying set would run the action
        // without anyone moving the slider.
        slider->SetValueWithoutNotify(initial);
    }
}

void DebugSliderRows::OnSliderChanged(Bundle& bundle)
{
    eng::Slider* slider = bundle.slider.Get();
    if (slider == nullptr) return;
    const float value = slider->Value();
    if (eng::Label* shown = bundle.value.Get()) shown->SetText(Format(valueFormat, value));
    if (bundle.e) bundle.e(value);
}

void DebugSliderRows::Refresh()
{
    WorldController* world = gameView ? gameView->world() : nullptr;
    if (world != nullptr) {
        DebugSliders registered;
        WorldSliders(*world, registered);
        for (const DebugSliders::Slider& slider : registered.Sliders())
            Register(slider.title, slider.value, slider.min, slider.max, slider.onChange);
    }
    // With generation at 7, rows stamped 7 stay and a row still at 6 is destroyed and erased; the
    // counter then becomes 8 for the next pass. Without a world nothing is registered here, so
    // rows from earlier passes go.
    bool dropped = false;
    for (auto it = lookup.begin(); it != lookup.end();) {
        if ((*it)->generation == generation) {
            ++it;
            continue;
        }
        if (eng::Entity* row = (*it)->row.Get()) eng::Destroy(*row);
        it = lookup.erase(it);
        dropped = true;
    }
    if (dropped) Place();
    ++generation;
}

void DebugSliderRows::OnLateFrame()
{
    if (GetEntity().ActiveInHierarchy()) Refresh();
}

DebugSliderRows::Bundle* DebugSliderRows::Find(const std::string& title)
{
    for (const std::shared_ptr<Bundle>& bundle : lookup)
        if (bundle->title.Get() != nullptr && bundle->title->Text() == title) return bundle.get();
    return nullptr;
}

std::vector<std::string> DebugSliderRows::Titles() const
{
    std::vector<std::string> titles;
    for (const std::shared_ptr<Bundle>& bundle : lookup)
        if (bundle->title.Get() != nullptr) titles.push_back(bundle->title->Text());
    return titles;
}

void DebugSliderRows::Place()
{
    // Rows hang from the top edge, so offsets run 0, -40, -80 in lookup order, and the rows below
    // a dropped one move up.
    float y = 0.0f;
    for (const std::shared_ptr<Bundle>& bundle : lookup) {
        if (eng::Entity* row = bundle->row.Get()) row->Get<eng::UiRect>()->SetAnchoredPosition({ 0, -y });
        y += kRowHeight;
    }
}

} // namespace korvun::game
