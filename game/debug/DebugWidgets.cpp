/*
 * Builds a drop-down from plain rectangles, images and labels, and hands its parts to the Dropdown
 * as templates for the face, the open list and one option.
 */
#include "game/debug/DebugWidgets.h"

#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

eng::Dropdown& AddDebugDropdown(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float listHeight)
{
    constexpr eng::Color kFace { 0.2f, 0.22f, 0.26f, 1.0f };
    eng::UiRect& box = AddRect(parent, name, anchorMin, anchorMax);
    eng::Image& face = box.GetEntity().Add<eng::Image>();
    face.color = kFace;
    eng::Dropdown& list = box.GetEntity().Add<eng::Dropdown>();
    list.targetGraphic = &face;
    list.captionText
        = &AddLabel(box.GetTransform(), "Caption", "", 16, { 0.03f, 0 }, { 0.97f, 1 }, eng::Color::White());
    // Anchored to the box's bottom edge with its pivot at the top, the list extends downwards: a
    // listHeight of 120 covers the 120 units below the box.
    eng::UiRect& options = AddRect(box.GetTransform(), "List", { 0, 0 }, { 1, 0 }, { 0, listHeight });
    options.SetPivot({ 0.5f, 1 });
    options.GetEntity().Add<eng::Image>().color = { 0.15f, 0.16f, 0.19f, 1.0f };
    eng::UiRect& item = AddRect(options.GetTransform(), "Item", { 0, 1 }, { 1, 1 }, { 0, 18 });
    item.SetPivot({ 0.5f, 1 });
    eng::Image& itemFace = item.GetEntity().Add<eng::Image>();
    itemFace.color = kFace;
    item.GetEntity().Add<eng::Toggle>().targetGraphic = &itemFace;
    list.itemTemplate = &item;
    list.itemText = &AddLabel(item.GetTransform(), "Text", "", 14, { 0.03f, 0 }, { 0.97f, 1 }, eng::Color::White());
    list.listTemplate = &options;
    // The list is only a pattern for the open state, so it is hidden once its item, toggle and
    // text are wired up.
    options.GetEntity().SetActive(false);
    return list;
}

} // namespace korvun::game
