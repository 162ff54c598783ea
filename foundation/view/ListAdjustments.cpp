/*
 * Translates a drop-down's options, colours a list's children by turns, and passes pointer events
 * on to a scroll view. The three scripts share no state, and each does nothing when the object it
 * works on isn't found. Refresh runs when other code calls it, once the options are filled, while
 * Stripe also runs by itself on the first frame.
 */
#include "foundation/view/ListAdjustments.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Selectable.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

void KorvunDropdown::OnCreated()
{
    if (!dropdown.Get()) dropdown = GetEntity().Get<eng::Dropdown>();
}

void KorvunDropdown::Refresh()
{
    eng::Dropdown* list = dropdown.Get();
    if (!list || list->options.empty()) return;
    // The keys are captured before the loop below overwrites the option texts; capturing them
    // again on a later refresh would look translations up by translated text.
    if (locale.empty())
        for (const eng::DropdownOption& option : list->options)
            locale.push_back(option.text);
    // With three options and two keys, the third option keeps its own text.
    for (size_t i = 0; i < list->options.size() && i < locale.size(); ++i)
        list->options[i].text = korvun::engine::Locale::Text(locale[i]);
    list->RefreshShownValue();
    if (eng::Label* caption = list->captionText.Get()) {
        // A negative value turns into a huge size_t here, fails the bounds test and leaves the
        // caption as it is.
        const size_t selected = static_cast<size_t>(list->value());
        if (selected < list->options.size()) caption->SetText(list->options[selected].text);
    }
}

void KorvunDropdown::Reflect(eng::Fields& f)
{
    f.Add("dropdown", dropdown);
    f.Add("locale", locale);
}

} // namespace korvun::ui

namespace korvun::engine {

void AlternateDropdownColor::OnFirstFrame()
{
    Stripe();
}

void AlternateDropdownColor::Stripe()
{
    const eng::Transform& own = GetTransform();
    // The index counts children, not controls: if child 1 has no Selectable, children 0 and 2
    // still both get evenColor.
    for (size_t i = 0; i < own.ChildCount(); ++i)
        if (eng::Selectable* item = own.GetChild(i).GetEntity().GetInChildren<eng::Selectable>(true))
            item->colors.normalColor = i % 2 == 0 ? evenColor : oddColor;
}

void AlternateDropdownColor::Reflect(eng::Fields& f)
{
    f.Add("evenColor", evenColor);
    f.Add("oddColor", oddColor);
}

} // namespace korvun::engine

namespace korvun::engine::ui {

void UpdateScrollView::OnBeginDrag(eng::PointerEvent& event)
{
    if (eng::ScrollRect* view = scrollView.Get()) view->OnBeginDrag(event);
}

void UpdateScrollView::OnDrag(eng::PointerEvent& event)
{
    if (eng::ScrollRect* view = scrollView.Get()) view->OnDrag(event);
}

void UpdateScrollView::OnEndDrag(eng::PointerEvent& event)
{
    if (eng::ScrollRect* view = scrollView.Get()) view->OnEndDrag(event);
}

void UpdateScrollView::OnScroll(eng::PointerEvent& event)
{
    if (eng::ScrollRect* view = scrollView.Get()) view->OnScroll(event);
}

void UpdateScrollView::Reflect(eng::Fields& f)
{
    f.Add("scrollView", scrollView);
}

} // namespace korvun::engine::ui
