#pragma once

#include "game/app/settings/ButtonEvent.h"

#include "eng/input/Key.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class SettingsCard;

/// One row of the desktop settings panel: its label, tooltip and ident, and how its default is written into
/// its own value. The typed rows below hold an edited value; the stored setting changes only when the row is
/// applied.
class FieldBundle {
public:
    using Default = std::function<void(FieldBundle&)>;

    FieldBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, Default rowDefault, bool forceApply,
        bool applyAtOnce);
    FieldBundle(const FieldBundle&) = delete;
    FieldBundle& operator=(const FieldBundle&) = delete;
    virtual ~FieldBundle();

    /// Whether the edited value differs from the stored setting; rows without a value are never dirty.
    virtual bool IsDirty() const { return false; }
    /// Puts back the value read at the last change and applies it; rows without a value do nothing.
    virtual void Revert() { }

    /// Sets the value of the first row of that ident (no callback runs); a missing ident is a warning, a row
    /// of another kind than T a programming error.
    template <class T, class V>
    static void FindAndSetBundle(
        const std::string& identToFind, const std::vector<std::unique_ptr<FieldBundle>>& fields, V newValue)
    {
        for (const std::unique_ptr<FieldBundle>& row : fields) {
            if (row->ident != identToFind) continue;
            auto* typed = dynamic_cast<T*>(row.get());
            if (!typed) throw std::logic_error("settings row \"" + identToFind + "\" is of another kind");
            typed->value = std::move(newValue);
            return;
        }
        WarnMissingBundle(identToFind);
    }

    Default applyDefault;
    std::string name; ///< English label, localised when shown.
    std::string ident; ///< Key of the row inside its card.
    std::string tooltip; ///< English tooltip, localised when shown.
    bool applyOnChange = false;
    bool ignoreDirtyForceApply = false;
    SettingsCard* card = nullptr; ///< Set by the card that holds the row.

private:
    static void WarnMissingBundle(const std::string& identToFind);
};

/// A row that edits a value of type ValueType; DerivedType is the concrete row, which every callback gets.
template <class ValueType, class DerivedType> class TypedFieldBundle : public FieldBundle {
public:
    using OnChangeAction = std::function<void(DerivedType&)>;
    using OnApply = std::function<void(DerivedType&)>;
    using SettingValue = std::function<ValueType()>;
    using TypedDefault = std::function<void(DerivedType&)>;

    TypedFieldBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, OnApply apply,
        SettingValue current, TypedDefault rowDefault, bool forceApply, OnChangeAction changeAction, bool applyAtOnce)
        : FieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), Wrap(std::move(rowDefault)),
            forceApply, applyAtOnce)
        , onChangeAction(std::move(changeAction))
        , onApply(std::move(apply))
        , setting(std::move(current))
        , value(setting())
        , previousValue(value)
    {
    }

    /// The player changed the control: remembers the stored setting, then takes the new value.
    virtual void OnChange(ValueType newValue)
    {
        previousValue = setting();
        value = std::move(newValue);
    }
    bool IsDirty() const override { return !isReverting && !(value == setting()); }
    void Revert() override
    {
        isReverting = true;
        value = previousValue;
        if (onApply) onApply(Self());
        isReverting = false;
    }
    /// Applies the row when it is dirty.
    void ApplyWhenDirty()
    {
        if (IsDirty() && onApply) onApply(Self());
    }

    OnChangeAction onChangeAction;
    OnApply onApply;
    SettingValue setting;
    ValueType value;
    ValueType previousValue;
    bool isReverting = false;

protected:
    DerivedType& Self() { return static_cast<DerivedType&>(*this); }
    /// What the toggle and drop-down rows add behind the base step.
    void RunChangeActionThenApply(bool applyNow)
    {
        if (onChangeAction) onChangeAction(Self());
        if (applyNow && onApply) onApply(Self());
    }

private:
    static Default Wrap(TypedDefault rowDefault)
    {
        return [rowDefault = std::move(rowDefault)](FieldBundle& row) {
            if (rowDefault) rowDefault(static_cast<DerivedType&>(row));
        };
    }
};

class ButtonBundle : public FieldBundle {
public:
    ButtonBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, std::function<void()> click,
        Default rowDefault);
    std::function<void()> action;
};

class ToggleBundle : public TypedFieldBundle<bool, ToggleBundle> {
public:
    ToggleBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, OnApply apply, SettingValue current,
        TypedDefault rowDefault, OnChangeAction changeAction = {});
    void OnChange(bool newValue) override;
};

class DividerBundle : public FieldBundle {
public:
    DividerBundle();
};

class SubheaderBundle : public FieldBundle {
public:
    SubheaderBundle(std::string rowName, std::string rowIdent, Default rowDefault, std::string rowTooltip);
};

/// A choice among values, by index; T is shown by its text form (`DropDownText`).
template <class T> class DropDownBundle : public TypedFieldBundle<int32_t, DropDownBundle<T>> {
public:
    using Base = TypedFieldBundle<int32_t, DropDownBundle<T>>;
    DropDownBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, std::vector<T> options,
        typename Base::OnApply apply, typename Base::SettingValue current, typename Base::TypedDefault rowDefault,
        typename Base::OnChangeAction changeAction, bool applyAtOnce, bool forceApply)
        : Base(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(apply), std::move(current),
            std::move(rowDefault), forceApply, std::move(changeAction), applyAtOnce)
        , values(std::move(options))
        , applyOnChange(applyAtOnce)
    {
    }
    void OnChange(int32_t newValue) override
    {
        Base::OnChange(newValue);
        this->RunChangeActionThenApply(applyOnChange);
    }
    /// The chosen value, or none when the index is outside the list.
    const T* Chosen() const
    {
        if (this->value < 0 || static_cast<size_t>(this->value) >= values.size()) return nullptr;
        return &values[static_cast<size_t>(this->value)];
    }

    std::vector<T> values;
    bool applyOnChange = false; ///< The row's own copy of the flag, which its change step reads.
};

class SliderBundle : public TypedFieldBundle<float, SliderBundle> {
public:
    SliderBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, float maximum,
        TypedDefault rowDefault, OnApply apply, SettingValue current, bool applyAtOnce, float minimum = 0.0f,
        bool percentage = true);
    void OnChange(float newValue) override;
    /// The slider's value preview: a whole percentage, or the number with two decimals.
    std::string FormatSlider() const;

    float min = 0.0f;
    float max = 1.0f;
    bool formatPercentage = true;
};

class CarouselBundle : public TypedFieldBundle<int32_t, CarouselBundle> {
public:
    CarouselBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, std::vector<std::string> choices,
        OnApply apply, SettingValue current, TypedDefault rowDefault);
    std::vector<std::string> states;
};

/// The main key of a binding; its alternative key is the row kept in `alternative`.
class KeyBindBundle : public TypedFieldBundle<eng::Key, KeyBindBundle> {
public:
    explicit KeyBindBundle(ButtonEvent& binding);
    /// The alternative row.
    KeyBindBundle(ButtonEvent& binding, OnApply apply, SettingValue current, TypedDefault rowDefault);

    ButtonEvent* buttonEvent; ///< The table's binding, which lives for the whole run.
    std::unique_ptr<KeyBindBundle> alternative;
};

} // namespace korvun::game
