#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/Selectable.h"

namespace eng {

class Graphic;
class ToggleGroup;

/// An on/off control: a click flips it (inside a group, within the group's rules), and `graphic` (the check
/// mark) shows only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENG_SCRIPT(Toggle, 0)

public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return m_is_on; }
    /// Raises onValueChanged when the value changes; turning on inside a group turns the others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const;
    /// Leaves the old group and joins this one (null: none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEvent& event) override;
    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool m_is_on = false;
    Handle<ToggleGroup> m_group;
};

} // namespace eng
