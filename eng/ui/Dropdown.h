#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Selectable.h"
#include "eng/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Image;
class Label;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};
ENG_RECORD(DropdownOption, text, image)

/// A control showing one of its options; a click opens the list of all of them (a copy of the inactive
/// `listTemplate`, one copy of `itemTemplate` per option, stacked down from where the item sits) over a blocker
/// covering the canvas. Choosing an item sets the value; a click beside the list closes it.
class Dropdown final : public Selectable, public IPointerClickHandler {
    ENG_SCRIPT(Dropdown, 0)

public:
    Handle<Label> captionText;
    Handle<Image> captionImage;
    Handle<UiRect> listTemplate; ///< Inactive; shown, copied, while the list is open.
    Handle<UiRect> itemTemplate; ///< One row of the list, inside listTemplate.
    Handle<Label> itemText; ///< Inside itemTemplate.
    Handle<Image> itemImage; ///< Inside itemTemplate.
    std::vector<DropdownOption> options;

    /// Raised with the new value when it changes through the list or SetValue.
    Event<int32_t> onValueChanged;

    int32_t value() const { return m_value; }
    /// Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int32_t value);
    void SetValueWithoutNotify(int32_t value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the current option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return m_list.Get() != nullptr; }
    /// The rows of the open list, one per option (empty while closed).
    std::vector<UiRect*> ShownItems() const;
    /// What choosing a row of the open list does.
    void Choose(int32_t index);

    void OnPointerClick(PointerEvent& event) override;
    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int32_t m_value = 0;
    Handle<Entity> m_blocker;
    Handle<UiRect> m_list;
    std::vector<Handle<UiRect>> m_items;
};

/// One row of an open dropdown list: a click chooses its option.
class DropdownItem final : public Script, public IPointerClickHandler {
    ENG_SCRIPT(DropdownItem, 0)

public:
    Handle<Dropdown> dropdown;
    int32_t index = -1;
    void OnPointerClick(PointerEvent& event) override;
};

/// The blocker behind an open dropdown list: a click on it closes the list.
class DropdownBlocker final : public Script, public IPointerClickHandler {
    ENG_SCRIPT(DropdownBlocker, 0)

public:
    Handle<Dropdown> dropdown;
    void OnPointerClick(PointerEvent& event) override;
};

} // namespace eng
