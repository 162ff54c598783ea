/*
 * Runs rows of tabs in which at most one is selected, and restyles each tab to match. A created
 * tab registers with its group and routes its clicks to TabGroup::Select, which moves the
 * selection, updates the looks and raises the events. Tabs hold no selected flag of their own but
 * compare themselves with the group's handle. The handle must therefore change before ShowOff is
 * called, as ShowOff ignores the tab that is still selected.
 */
#include "game/view/TabGroup.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace korvun::ui {

void TabLooks::Reflect(eng::Fields& f)
{
    f.Add("onSprite", onSprite);
    f.Add("offSprite", offSprite);
    f.Add("highlightedSprite", highlightedSprite);
    f.Add("onHighlightedSprite", onHighlightedSprite);
    f.Add("textOnColor", textOnColor);
    f.Add("textOffColor", textOffColor);
    f.Add("textHighlightedColor", textHighlightedColor);
    f.Add("textOnHighlightedColor", textOnHighlightedColor);
    f.Add("imageOnColor", imageOnColor);
    f.Add("imageOffColor", imageOffColor);
    f.Add("imageHighlightedColor", imageHighlightedColor);
    f.Add("imageOnHighlightedColor", imageOnHighlightedColor);
}

// ---- Tab ----

void Tab::OnCreated()
{
    KorvunButton::OnCreated();
    if (TabGroup* group = tabGroup.Get()) group->Add(*this);
    // Two events differ only in case: `onClick` is the one listened to here, while `OnClick` is
    // raised by TabGroup::Select, so it also fires when code selects the tab.
    m_click = onClick.Connect([this] {
        if (enableClickSound) korvun::engine::SoundController::Click();
        if (TabGroup* group = tabGroup.Get()) group->Select(*this);
    });
    // Only the tab's own looks change how it appears.
    transition = eng::SelectableTransition::None;
}

void Tab::OnEnabled()
{
    KorvunButton::OnEnabled();
    // Clears a pressed look left from before the tab was disabled; the selected tab is left as it
    // is.
    if (!IsSelected()) ShowOff();
}

bool Tab::IsSelected() const
{
    const TabGroup* group = tabGroup.Get();
    return group != nullptr && group->selected.Get() == this;
}

void Tab::Select()
{
    if (TabGroup* group = tabGroup.Get()) group->Select(*this);
}

const TabLooks& Tab::Looks() const
{
    const TabGroup* group = tabGroup.Get();
    // The tab's own looks also serve when it has no group, even without overrideStyle.
    return overrideStyle || group == nullptr ? looks : group->looks;
}

void Tab::Show(const std::shared_ptr<eng::Sprite>& sprite, eng::Color text_colour, eng::Color image_colour)
{
    if (eng::Label* label = text.Get()) label->color = text_colour;
    if (eng::Image* picture = image.Get()) {
        picture->sprite = sprite;
        picture->color = image_colour;
    }
}

void Tab::ShowOn()
{
    const TabLooks& look = Looks();
    Show(look.onSprite, look.textOnColor, look.imageOnColor);
}

void Tab::ShowOff()
{
    if (IsSelected()) return;
    const TabLooks& look = Looks();
    if (eng::Label* label = text.Get()) label->color = look.textOffColor;
    eng::Image* picture = image.Get();
    if (picture == nullptr) return;
    picture->sprite = look.offSprite;
    // Without an off sprite the image is switched off and keeps its colour; the text has already
    // taken its off colour.
    if (look.offSprite == nullptr) {
        picture->SetEnabled(false);
        return;
    }
    picture->color = look.imageOffColor;
    picture->SetEnabled(true);
}

void Tab::OnPointerDown(eng::PointerEvent& event)
{
    KorvunButton::OnPointerDown(event);
    const TabLooks& look = Looks();
    // A pressed look needs its sprite to be set, otherwise the press changes nothing. The selected
    // tab needs onHighlightState as well.
    if (!IsSelected()) {
        if (look.highlightedSprite != nullptr)
            Show(look.highlightedSprite, look.textHighlightedColor, look.imageHighlightedColor);
    } else if (onHighlightState && look.onHighlightedSprite != nullptr) {
        Show(look.onHighlightedSprite, look.textOnHighlightedColor, look.imageOnHighlightedColor);
    }
}

void Tab::OnPointerUp(eng::PointerEvent& event)
{
    KorvunButton::OnPointerUp(event);
    // A pressed selected tab returns to its on look; one that is not selected to its off look.
    if (IsSelected())
        ShowOn();
    else
        ShowOff();
}

void Tab::Reflect(eng::Fields& f)
{
    KorvunButton::Reflect(f);
    f.Add("overrideStyle", overrideStyle);
    f.Add("onHighlightState", onHighlightState);
    f.Add("tabGroup", tabGroup);
    f.Add("looks", looks);
    f.Add("image", image);
    f.Add("text", text);
    f.Add("allowDeselect", allowDeselect);
    f.Add("enableClickSound", enableClickSound);
}

// ---- TabGroup ----

void TabGroup::OnCreated()
{
    // A default tab that registered earlier got its off look from Add, so it is shown on here; one
    // that registers later finds `selected` already set. No selection events are raised.
    if (Tab* first = defaultTab.Get()) {
        selected = *first;
        first->ShowOn();
    }
}

void TabGroup::Add(Tab& tab)
{
    tabs.emplace_back(tab);
    if (selected.Get() == &tab)
        tab.ShowOn();
    else
        tab.ShowOff();
}

// Going from tab A to tab B raises B's OnClick, the group's OnDeselect with A, the group's
// OnSelect with B, then B's OnSelect. On a first selection the group's OnDeselect carries null, so
// listeners must accept that.
void TabGroup::Select(Tab& tab)
{
    tab.OnClick.Invoke();
    Tab* previous = selected.Get();
    selected = tab;
    if (&tab != previous) {
        if (previous != nullptr) previous->ShowOff();
        OnDeselect.Invoke(*this, previous);
        tab.ShowOn();
        OnSelect.Invoke(*this, &tab);
        tab.OnSelect.Invoke();
        return;
    }
    // Reached when the selected tab is selected again: it stays on unless it allows deselection.
    // Only the tab's own OnDeselect is raised here, not the group's.
    if (!tab.allowDeselect) return;
    selected = nullptr;
    tab.ShowOff();
    korvun::engine::Log::Debug("Deselecting");
    tab.OnDeselect.Invoke();
}

bool TabGroup::Select(std::string_view name)
{
    const auto same = [&](const std::string& candidate) {
        // The sizes are compared first because std::equal reads as many characters from `name` as
        // the candidate has. The casts matter too: tolower is undefined for negative char values.
        return candidate.size() == name.size()
            && std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const eng::Handle<Tab>& held : tabs)
        if (Tab* tab = held.Get(); tab != nullptr && same(tab->GetEntity().name)) {
            // Goes through the full selection, so naming the selected tab deselects it if it
            // allows that; the answer is still true.
            Select(*tab);
            return true;
        }
    return false;
}

void TabGroup::Deselect()
{
    Tab* previous = selected.Get();
    if (previous == nullptr) return;
    // Cleared before ShowOff, which would otherwise return early. allowDeselect is not consulted
    // on this path.
    selected = nullptr;
    previous->ShowOff();
    OnDeselect.Invoke(*this, previous);
}

void TabGroup::Reflect(eng::Fields& f)
{
    f.Add("looks", looks);
    f.Add("defaultTab", defaultTab);
}

} // namespace korvun::ui
