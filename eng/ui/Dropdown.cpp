/*
 * Keeps a selected index in step with its caption and builds the pop-up list on demand. Show puts
 * a blocker under the topmost canvas, copies the list template onto it and makes a row per option;
 * each row and the blocker hold a handle back to the dropdown, and their clicks return through
 * Choose or Hide. The open state lives in the handles to blocker, list and rows, which Hide clears
 * together.
 */
#include "eng/ui/Dropdown.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace eng {

namespace {

/// The topmost canvas above an element: open lists go over everything on it.
Canvas* RootCanvas(Transform& from)
{
    Canvas* found = nullptr;
    // Walks all the way to the root and lets each canvas found replace the one before, so nested
    // canvases are passed over.
    for (Transform* at = &from; at; at = at->Parent())
        if (auto* canvas = at->GetEntity().Get<Canvas>()) found = canvas;
    return found;
}

/// The path of names from an ancestor down to a descendant ("" for the ancestor itself).
std::string PathBelow(const Transform& ancestor, const Transform& descendant)
{
    std::string path;
    // Built from the bottom up: an item in a viewport in the template gives "Viewport/Item".
    for (const Transform* at = &descendant; at && at != &ancestor; at = at->Parent())
        path = path.empty() ? at->GetEntity().name : at->GetEntity().name + "/" + path;
    return path;
}

Transform* Below(Transform& root, const std::string& path)
{
    return path.empty() ? &root : root.Find(path);
}

} // namespace

void Dropdown::SetValueWithoutNotify(int32_t value)
{
    // Out-of-range values land on the nearest option: with three options, 7 becomes 2. The empty
    // case is split off because the upper bound would be -1, below the lower one, which std::clamp
    // does not allow.
    m_value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int32_t>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int32_t value)
{
    int32_t before = m_value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so asking for 7 while the last of three options is selected raises
    // nothing.
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        options.push_back({ text, nullptr });
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Reset without raising onValueChanged, even when another option was selected.
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // options is public and can shrink without m_value following, so the index is checked here;
    // out of range, the caption goes blank.
    const DropdownOption* shown = m_value >= 0 && m_value < static_cast<int32_t>(options.size())
        ? &options[static_cast<std::size_t>(m_value)]
        : nullptr;
    if (Label* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::Show()
{
    UiRect* list_template = listTemplate.Get();
    UiRect* row = itemTemplate.Get();
    Canvas* canvas = RootCanvas(GetTransform());
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || !list_template || !row || !canvas) return;
    Engine& engine = Engine::Current();
    // The blocker covers the whole canvas, above everything on it; the list goes on the blocker.
    Entity& blocker = CreateEntity("Blocker", &canvas->Rect().GetTransform());
    UiRect& cover = blocker.Add<UiRect>();
    cover.SetAnchors({ 0.0f, 0.0f }, { 1.0f, 1.0f });
    cover.SetSizeDelta({ 0.0f, 0.0f });
    blocker.Add<EmptyGraphic>();
    blocker.Add<DropdownBlocker>().dropdown = *this;
    cover.ForceUpdate();
    m_blocker = blocker;

    list_template->ForceUpdate();
    // The handles point into the template, so the matching parts of the copy are found again by
    // their path of names.
    std::string row_path = PathBelow(list_template->GetTransform(), row->GetTransform());
    std::string text_path = itemText.Get() ? PathBelow(row->GetTransform(), itemText.Get()->GetTransform()) : "";
    std::string image_path = itemImage.Get() ? PathBelow(row->GetTransform(), itemImage.Get()->GetTransform()) : "";
    // Position and size are read from the template itself, because the copy gets a new parent and
    // new anchors.
    Vector3 pivot_world = list_template->GetTransform().Position();
    Vector2 size = list_template->Size();
    Entity& list = engine.Instantiate(list_template->GetEntity(), &cover.GetTransform());
    list.name = "Dropdown List";
    auto* list_rect = list.Get<UiRect>();
    list_rect->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    list_rect->SetSizeDelta(size);
    list_rect->SetAnchoredPosition(cover.WorldToLocal({ pivot_world.x, pivot_world.y }));
    m_list = *list_rect;

    Transform* first_row = Below(list.GetTransform(), row_path);
    auto* first = first_row ? first_row->GetEntity().Get<UiRect>() : nullptr;
    if (!first) return;
    Transform& rows_parent = *first->GetTransform().Parent();
    m_items.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // The copied template already holds one row, which serves option 0; later rows are cloned
        // from it after it has been filled in.
        Entity& item = i == 0 ? first->GetEntity() : engine.Instantiate(first->GetEntity(), &rows_parent);
        auto* item_rect = item.Get<UiRect>();
        // Option 0 moves by zero, so the first row remains a fixed base: with rows 20 high, option
        // 3 sits 60 below it.
        item_rect->SetAnchoredPosition(
            first->AnchoredPosition() - Vector2 { 0.0f, static_cast<float>(i) * first->SizeDelta().y });
        // An empty path stands both for the row itself and for an unset itemText, hence the extra
        // check on the handle.
        if (Transform* text = Below(item.GetTransform(), text_path); text && itemText.Get())
            if (auto* label = text->GetEntity().Get<Label>()) label->SetText(options[i].text);
        if (Transform* picture = Below(item.GetTransform(), image_path); picture && itemImage.Get())
            if (auto* image = picture->GetEntity().Get<Image>()) {
                image->sprite = options[i].image;
                // Set both ways, since a clone starts with the picture state option 0 left on the
                // first row.
                image->SetEnabled(image->sprite != nullptr);
            }
        auto* chooser = item.Get<DropdownItem>();
        // Clones may already carry the component added to the first row, so it is added only where
        // absent; its index is overwritten either way.
        if (!chooser) chooser = &item.Add<DropdownItem>();
        chooser->dropdown = *this;
        chooser->index = static_cast<int32_t>(i);
        m_items.push_back(*item_rect);
    }
    // With no options the loop never touches the template's row, which would otherwise show its
    // placeholder content.
    if (options.empty()) first->GetEntity().SetActive(false);
    list.SetActive(true);
    cover.ForceUpdate();
}

void Dropdown::Hide()
{
    // The list is a child of the blocker and goes with it. Destruction waits for the end of the
    // frame, so the handles are cleared by hand to make IsExpanded false at once.
    if (Entity* blocker = m_blocker.Get()) Destroy(*blocker);
    m_blocker = nullptr;
    m_list = nullptr;
    m_items.clear();
}

std::vector<UiRect*> Dropdown::ShownItems() const
{
    std::vector<UiRect*> shown;
    for (const Handle<UiRect>& item : m_items)
        if (UiRect* rect = item.Get()) shown.push_back(rect);
    return shown;
}

void Dropdown::Choose(int32_t index)
{
    // Closed before the value is set, so onValueChanged listeners find the list shut and may open
    // it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEvent&)
{
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnEnabled()
{
    Selectable::OnEnabled();
    RefreshShownValue();
}

void Dropdown::OnDisabled()
{
    // The blocker hangs under the canvas, not under this element, so it would stay up and keep
    // covering the canvas if it were not removed here.
    Hide();
    Selectable::OnDisabled();
}

void Dropdown::Reflect(Fields& fields)
{
    Selectable::Reflect(fields);
    fields.Add("captionText", captionText);
    fields.Add("captionImage", captionImage);
    fields.Add("listTemplate", listTemplate);
    fields.Add("itemTemplate", itemTemplate);
    fields.Add("itemText", itemText);
    fields.Add("itemImage", itemImage);
    fields.Add("options", options);
    // Clamped against the options present at the time of the write: with none yet, any value
    // becomes 0, so options must be filled first.
    fields.Add("value", m_value).OnWrite([this] { SetValueWithoutNotify(m_value); });
}

void DropdownItem::OnPointerClick(PointerEvent&)
{
    // Choose destroys the list this row belongs to; the row itself lasts until the end of the
    // frame.
    if (Dropdown* owner = dropdown.Get()) owner->Choose(index);
}

void DropdownBlocker::OnPointerClick(PointerEvent&)
{
    if (Dropdown* owner = dropdown.Get()) owner->Hide();
}

} // namespace eng
