/*
 * Turns a manual's JSON text into a scrolling page with a column of section buttons beside it.
 * Build loads the pages and lays out one block and one button per section, appending both in the
 * same order, so an index means the same section in either list. WillShowFirstTime then ties the
 * buttons to ShowSection by that index, and OnWillBecomeVisible resets the scroll position. When
 * loading fails the panel holds just the error text, with empty lists and no scroll handle, which
 * the later methods accept.
 */
#include "game/menus/ManualPanel3d.h"

#include "game/menus/MenuWidgets.h"

#include "foundation/core/Log.h"
#include "foundation/core/VectorExtensions.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/io/Json.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::VectorExtensions;

// The checks go from the file's presence through its format to its content, and the first failure
// fills error and ends the load. On success error is left as it was, so callers must test the
// returned optional, not the string.
std::optional<ManualPages> ManualPages::Load(std::string_view path, std::string& error)
{
    const std::optional<std::string> text = eng::Resources::TryLoadText(path);
    if (!text) {
        error = "the manual " + std::string(path) + " is missing";
        return std::nullopt;
    }
    ManualPages pages;
    if (const eng::IoResult read = eng::FromJsonText(pages, *text); read.HasError()) {
        error = "the manual " + std::string(path) + " cannot be read: " + read.ErrorText();
        return std::nullopt;
    }
    if (pages.title.empty() || pages.sections.empty()) {
        error = "the manual " + std::string(path) + " has no title or no sections";
        return std::nullopt;
    }
    for (size_t i = 0; i < pages.sections.size(); ++i)
        if (pages.sections[i].title.empty() || pages.sections[i].text.empty()) {
            error = "the manual " + std::string(path) + " has a section without a heading or text (section "
                + std::to_string(i + 1) + ")";
            return std::nullopt;
        }
    return pages;
}

ManualPanel3d& ManualPanel3d::Build(eng::Transform& parent, std::string_view manualPath)
{
    eng::UiRect& rect = AddRect(parent, "Manual Panel", { 0, 0 }, { 1, 1 });
    ManualPanel3d& panel = rect.GetEntity().Add<ManualPanel3d>();
    eng::Transform& root = rect.GetTransform();
    std::string error;
    const std::optional<ManualPages> pages = ManualPages::Load(manualPath, error);
    if (!pages) {
        Log::Error("{0}", error);
        AddLabel(root, "Missing", error, 22, { 0.1f, 0.4f }, { 0.9f, 0.6f }, MenuLook::kLocked);
        return panel;
    }
    eng::ScrollRect& scroll = AddRowList(root, "Page", { 0.3f, 0.16f }, { 0.96f, 0.84f }, false);
    panel.scrollRect = &scroll;
    eng::UiRect& page = *scroll.content;
    // y is the top edge of the next block, counted as a negative offset down the page. Blocks 200
    // and 300 high start at -8 and -220, y ends at -532 and the page becomes 540 high.
    float y = -8;
    float top = 0.84f;
    // The section buttons share the page's height beside it.
    const float step = std::min(0.07f, 0.68f / static_cast<float>(pages->sections.size()));
    // Up to nine sections keep the full step of 0.07, which gives 44.4 and is capped at 40. With
    // 17 sections the step shrinks to 0.04 and the height to 22.8.
    const float buttonHeight = std::min(40.0f, step * 720 - 6);
    for (const ManualPages::Section& section : pages->sections) {
        const float height = TextBlockHeight(Locale::Text(section.text), 92, 24) + 56;
        eng::UiRect& part = AddRect(page.GetTransform(), section.title, { 0, 1 }, { 1, 1 }, { -32, height });
        part.SetPivot({ 0.5f, 1 });
        part.SetAnchoredPosition({ 0, y });
        eng::Label& heading = AddLabel(part.GetTransform(), "Heading", "<b>" + Locale::Text(section.title) + "</b>", 26,
            { 0, 1 }, { 1, 1 }, MenuLook::kTitle);
        heading.alignment = eng::TextAlignment::MiddleLeft;
        heading.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 0, 36 });
        heading.GetEntity().Get<eng::UiRect>()->SetPivot({ 0.5f, 1 });
        eng::Label& body = AddLabel(part.GetTransform(), "Text", Locale::Text(section.text), 18, { 0, 0 }, { 1, 1 });
        body.alignment = eng::TextAlignment::UpperLeft;
        body.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 0, -44 });
        body.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -22 });
        panel.sections.emplace_back(&part);
        y -= height + 12;
        eng::Button& button = AddButton(
            root, section.title, Locale::Text(section.title), { 0.155f, top - step / 2 }, { 330, buttonHeight }, 18);
        panel.buttons.emplace_back(&button);
        top -= step;
    }
    page.SetSizeDelta({ page.SizeDelta().x, -y + 8 });
    return panel;
}

void ManualPanel3d::WillShowFirstTime()
{
    // Dropping the old connections first keeps the list at one per living button, however often
    // this runs.
    m_connections.clear();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (eng::Button* button = buttons[i].Get())
            m_connections.push_back(button->onClick.Connect([this, i] { ShowSection(i); }));
}

void ManualPanel3d::OnWillBecomeVisible()
{
    if (eng::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void ManualPanel3d::ShowSection(size_t index)
{
    eng::ScrollRect* scroll = scrollRect.Get();
    // An index past the end or a block that is gone leaves the page where it is.
    if (scroll == nullptr || index >= sections.size() || !sections[index]) return;
    VectorExtensions::ScrollTo(*scroll, *sections[index], kPadding);
}

} // namespace korvun::game
