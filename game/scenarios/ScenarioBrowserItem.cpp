/*
 * Builds the cells of the scenario list and fills them with a row's data, with one shared base and
 * a variant each for phone and desktop. Build makes an inactive template through BuildParts and
 * adds the variant's own parts. InitWith then writes a row into a cell: the variant calls the base
 * first and adjusts the result afterwards. Cells are reused for other rows, so a fill has to set
 * both states of what it controls, shown and hidden alike. Selection and the subscribed mark are
 * set by separate calls.
 */
#include "game/scenarios/ScenarioBrowserItem.h"

#include "game/menus/MenuWidgets.h"
#include "game/scenarios/MenuScenarioBrowser.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;

int ScenarioBrowserItem::FilledStars(float score)
{
    // Rounds up, so a score of 0.5 gives 2.5 and fills 3 stars. Infinity counts as 0, not 5, and
    // the check comes before the cast because converting a non-finite float to int is undefined.
    const float filled = std::ceil(score * 5.0f);
    if (!std::isfinite(filled)) return 0;
    return static_cast<int>(std::clamp(filled, 0.0f, 5.0f));
}

void ScenarioBrowserItem::OnClick(std::function<void()> action)
{
    // Assigning over m_click drops the previous row's action; without a selector nothing changes.
    if (auto* button = selector.Get()) m_click = button->onClick.Connect(std::move(action));
}

void ScenarioBrowserItem::InitWith(const std::string& name, const std::string& edited,
    std::shared_ptr<eng::Sprite> picture, float offset, float score, bool showStars, bool emptyDownload, int32_t,
    bool isNew)
{
    if (auto* label = scenarioName.Get()) label->SetText("<b>" + name + "</b>");
    if (auto* label = lastEdit.Get()) label->SetText(edited);
    // The date and the stars occupy the same strip, so at most one is shown. Without showStars
    // both are hidden, even when there is a last-edit text. A score of 0.7 gives 4 filled stars,
    // indices 0 to 3.
    if (showStars && !stars.empty()) {
        ShowPart(lastEdit, !edited.empty());
        ShowPart(starsParent, edited.empty());
        const int filled = FilledStars(score);
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (auto* star = stars[i].Get()) star->color = static_cast<int>(i) < filled ? kStarOn : kStarOff;
    } else {
        ShowPart(lastEdit, false);
        ShowPart(starsParent, false);
    }
    if (auto* image = background.Get()) {
        image->GetEntity().SetActive(!emptyDownload && picture != nullptr);
        image->sprite = picture ? picture : eng::Resources::Load<eng::Sprite>("authority");
        // The offset is a share of the preview's width: 0.1 on a preview 100 wide moves it to y =
        // 10, while x stays as built.
        if (auto* rect = image->GetEntity().Get<eng::UiRect>())
            rect->SetAnchoredPosition({ rect->AnchoredPosition().x, rect->Size().x * offset });
    }
    ShowPart(newScenarioMarker, isNew);
}

// Run this once per cell, since the stars are appended without clearing the list. The selector is
// added last, after the parts it covers.
void ScenarioBrowserItem::BuildParts(eng::Vector2 size)
{
    eng::Transform& root = GetEntity().GetTransform();
    border = AddPanel(root, "Border", { 0, 0 }, { 1, 1 }, eng::Color::White(), { 0, 0 });
    AddPanel(root, "Face", { 0, 0 }, { 1, 1 }, MenuLook::kPanel, { -6, -6 });
    background = AddPanel(root, "Preview", { 0, 0 }, { 0, 1 }, eng::Color::White(), { size.y * 0.95f, -10 });
    if (auto* rect = background->GetEntity().Get<eng::UiRect>()) {
        rect->SetPivot({ 0, 0.5f });
        rect->SetAnchoredPosition({ 5, 0 });
    }
    background->preserveAspect = true;
    // Anchors are fractions of the cell, so the preview's width plus a gap is divided by the
    // cell's width: at 526 by 96 this is (91.2 + 14) / 526 = 0.2.
    const float textLeft = (size.y * 0.95f + 14) / size.x;
    scenarioName = AddLabel(root, "Name", "", 22, { textLeft, 0.45f }, { 0.88f, 0.95f });
    scenarioName->alignment = eng::TextAlignment::MiddleLeft;
    // A long name shrinks to keep its words whole in the narrow phone cell.
    scenarioName->bestFit = true;
    scenarioName->bestFitMinSize = 14;
    scenarioName->bestFitMaxSize = 22;
    lastEdit = AddLabel(root, "Last Edit", "", 18, { textLeft, 0.08f }, { 0.98f, 0.42f });
    lastEdit->alignment = eng::TextAlignment::MiddleLeft;
    starsParent = AddRect(root, "Stars", { textLeft, 0.08f }, { 0.98f, 0.42f });
    for (int i = 0; i < 5; ++i) {
        // Left edges run 0.02, 0.15, 0.28, 0.41, 0.54, and the last star ends at 0.64 of the
        // strip.
        const float left = 0.02f + 0.13f * static_cast<float>(i);
        stars.emplace_back(AddPanel(starsParent->GetTransform(), "Star " + std::to_string(i), { left, 0.15f },
            { left + 0.1f, 0.85f }, kStarOff));
    }
    newScenarioMarker = AddPanel(root, "New", { 0.9f, 0.7f }, { 0.98f, 0.95f }, { 1.0f, 0.768f, 0.058f, 1.0f });
    eng::Button& button = korvun::game::AddButton(root, "Selector", "", { 0.5f, 0.5f }, size);
    // Zero alpha keeps the button from hiding the parts beneath it.
    if (auto* image = button.GetEntity().Get<eng::Image>()) image->color = { 1, 1, 1, 0 };
    selector = button;
}

// ---- Phone ----

ScenarioBrowserItem2d& ScenarioBrowserItem2d::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRect(parent, "Scenario Row", { 0, 1 }, { 0, 1 }, { width, kHeight });
    rect.GetEntity().SetActive(false);
    auto& cell = rect.GetEntity().Add<ScenarioBrowserItem2d>();
    cell.cellIdentifier = "scenario";
    cell.BuildParts({ width, kHeight });
    cell.gradient = AddPanel(rect.GetTransform(), "Gradient", { 0, 0.45f }, { 1, 1 }, { 0, 0, 0, 0.25f }, { -8, -4 });
    // Border, Face and Preview come first among the children, so index 2 places the gradient after
    // the face and before the preview.
    cell.gradient->GetEntity().GetTransform().SetSiblingIndex(2);
    return cell;
}

void ScenarioBrowserItem2d::InitWith(const std::string& name, const std::string& edited,
    std::shared_ptr<eng::Sprite> picture, float offset, float score, bool showStars, bool emptyDownload,
    int32_t highestDifficult, bool isNew)
{
    // Masking showStars for an empty slot makes the base hide both the stars and the last-edit
    // text.
    ScenarioBrowserItem::InitWith(name, edited, std::move(picture), offset, score, showStars && !emptyDownload,
        emptyDownload, highestDifficult, isNew);
    if (auto* label = scenarioName.Get()) {
        // Must follow the base call, which has just written the bold name. The colour is set in
        // both cases because the cell may have held the other kind of row.
        if (emptyDownload) label->SetText(Locale::Text("<i>Empty Download Slot</i>"));
        label->color = emptyDownload ? eng::Color::White() : textColour;
    }
    ShowPart(gradient, !emptyDownload);
    if (auto* button = selector.Get()) button->interactable = !emptyDownload;
    if (auto* frame = border.Get())
        frame->color = isNew ? eng::Color { 1.0f, 0.768f, 0.058f, 1.0f } : eng::Color::White();
}

void ScenarioBrowserItem2d::SetSelected(bool selected)
{
    if (auto* frame = border.Get()) {
        if (auto* rect = frame->GetEntity().Get<eng::UiRect>()) rect->SetSizeDelta({ selected ? 20.0f : 0.0f, 0 });
    }
    // Found by the name BuildParts gives it; renaming it there would silently lose the selected
    // colour.
    if (auto* face = GetEntity().GetTransform().Find("Face")) {
        if (auto* image = face->GetEntity().Get<eng::Image>())
            image->color = selected ? eng::Color { 0.20f, 0.30f, 0.24f, 1.0f } : MenuLook::kPanel;
    }
    if (auto* button = selector.Get()) {
        if (auto* image = button->GetEntity().Get<eng::Image>()) {
            const eng::Color tint = selected ? selectedColor : unselectedColor;
            image->color = { tint.r, tint.g, tint.b, 0.0f };
        }
    }
}

void ScenarioBrowserItem2d::Reflect(eng::Fields& fields)
{
    ScenarioBrowserItem::Reflect(fields);
}

// ---- Desktop ----

ScenarioBrowserItem3d& ScenarioBrowserItem3d::Build(eng::Transform& parent, float width)
{
    eng::UiRect& rect = AddRect(parent, "Scenario Row", { 0, 1 }, { 0, 1 }, { width, kHeight });
    rect.GetEntity().SetActive(false);
    auto& cell = rect.GetEntity().Add<ScenarioBrowserItem3d>();
    cell.cellIdentifier = "scenario";
    cell.BuildParts({ width, kHeight });
    for (int i = 0; i < 4; ++i) {
        // The four shields start at 0.62, 0.70, 0.78 and 0.86; the last ends at 0.92, where the
        // subscribed mark begins.
        const float left = 0.62f + 0.08f * static_cast<float>(i);
        cell.shields.emplace_back(AddPanel(rect.GetTransform(), "Shield " + std::to_string(i), { left, 0.12f },
            { left + 0.06f, 0.40f }, MenuLook::kShieldOff));
    }
    cell.subscribedIcon = AddLabel(
        rect.GetTransform(), "Subscribed", "<b>v</b>", 22, { 0.92f, 0.05f }, { 0.99f, 0.4f }, MenuLook::kShieldOn);
    cell.subscribedIcon->GetEntity().SetActive(false);
    return cell;
}

void ScenarioBrowserItem3d::InitWith(const std::string& name, const std::string& edited,
    std::shared_ptr<eng::Sprite> picture, float offset, float score, bool showStars, bool, int32_t highestDifficult,
    bool isNew)
{
    ScenarioBrowserItem::InitWith(name, edited, std::move(picture), offset, score, showStars, false, -1, isNew);
    for (std::size_t i = 0; i < shields.size(); ++i) {
        ShowPart(shields[i], !showStars);
        // A highest difficulty of 1 lights shields 0 and 1, -1 lights none, and 3 or more lights
        // all four.
        if (auto* shield = shields[i].Get())
            shield->color = static_cast<int32_t>(i) <= highestDifficult ? MenuLook::kShieldOn : MenuLook::kShieldOff;
    }
}

// BuildParts leaves the border opaque, so an unselected cell loses its frame only after
// SetSelected(false).
void ScenarioBrowserItem3d::SetSelected(bool selected)
{
    if (auto* frame = border.Get()) frame->color.a = selected ? 1.0f : 0.0f;
}

// InitWith leaves this mark alone, so a reused cell keeps the former row's mark until this is
// called.
void ScenarioBrowserItem3d::ShowSubscribedIcon(bool shouldShow)
{
    ShowPart(subscribedIcon, shouldShow);
}

void ScenarioBrowserItem3d::Reflect(eng::Fields& fields)
{
    ScenarioBrowserItem::Reflect(fields);
}

} // namespace korvun::game
