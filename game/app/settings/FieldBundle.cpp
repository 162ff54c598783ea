/*
 * Builds the rows of the settings panel and carries out what a change does to them. A changed
 * control calls OnChange, which records the stored setting and takes the new value; toggles then
 * run their change action, and sliders that apply at once write the setting and save. Key rows
 * translate between the key shown and the code held in the binding, and each main row owns a
 * second row for the alternative key.
 */
#include "game/app/settings/FieldBundle.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

FieldBundle::FieldBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, Default rowDefault,
    bool forceApply, bool applyAtOnce)
    : applyDefault(std::move(rowDefault))
    , name(std::move(rowName))
    , ident(std::move(rowIdent))
    , tooltip(std::move(rowTooltip))
    , applyOnChange(applyAtOnce)
    , ignoreDirtyForceApply(forceApply)
{
}

FieldBundle::~FieldBundle() = default;

// Defined here so that the lookup template in the header does not need the log.
void FieldBundle::WarnMissingBundle(const std::string& identToFind)
{
    Log::Warning("Unable to locate bundle with ident \"{0}\" in fields", identToFind);
}

ButtonBundle::ButtonBundle(
    std::string rowName, std::string rowIdent, std::string rowTooltip, std::function<void()> click, Default rowDefault)
    : FieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(rowDefault), false, false)
    , action(std::move(click))
{
}

// Passes false for applying at once, so a change only runs the change action until applyOnChange
// is set from outside.
ToggleBundle::ToggleBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, OnApply apply,
    SettingValue current, TypedDefault rowDefault, OnChangeAction changeAction)
    : TypedFieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(apply),
        std::move(current), std::move(rowDefault), false, std::move(changeAction), false)
{
}

void ToggleBundle::OnChange(bool newValue)
{
    // Comes first so that the change action already sees the new value, and previousValue holds
    // the setting as it was before.
    TypedFieldBundle::OnChange(newValue);
    RunChangeActionThenApply(applyOnChange);
}

namespace {
// Gives rows without a value a default that can be called; an empty std::function would throw when
// invoked.
void NothingToDefault(FieldBundle&) { }
} // namespace

// Every divider has the same ident, so a search by ident stops at the first one.
DividerBundle::DividerBundle()
    : FieldBundle("divider", "dividerident", "divider", NothingToDefault, false, false)
{
}

SubheaderBundle::SubheaderBundle(std::string rowName, std::string rowIdent, Default rowDefault, std::string rowTooltip)
    : FieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(rowDefault), false, false)
{
}

SliderBundle::SliderBundle(std::string rowName, std::string rowIdent, std::string rowTooltip, float maximum,
    TypedDefault rowDefault, OnApply apply, SettingValue current, bool applyAtOnce, float minimum, bool percentage)
    : TypedFieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(apply),
        std::move(current), std::move(rowDefault), false, {}, applyAtOnce)
    , min(minimum)
    , max(maximum)
    , formatPercentage(percentage)
{
}

void SliderBundle::OnChange(float newValue)
{
    TypedFieldBundle::OnChange(newValue);
    // Without this flag the new value stays in the row, and the stored setting keeps its old value
    // until the row is applied.
    if (!applyOnChange) return;
    // Applied before saving, so that the save sees the new setting.
    if (onApply) onApply(*this);
    if (auto started = App::sharedSettings().Save(); started.HasError())
        Log::Error("The setting {0} could not be saved: {1}", ident, started.ErrorText());
}

std::string SliderBundle::FormatSlider() const
{
    return formatPercentage ? Locale::Percent(value, 0, false) : Locale::Number(value, 2, false);
}

CarouselBundle::CarouselBundle(std::string rowName, std::string rowIdent, std::string rowTooltip,
    std::vector<std::string> choices, OnApply apply, SettingValue current, TypedDefault rowDefault)
    : TypedFieldBundle(std::move(rowName), std::move(rowIdent), std::move(rowTooltip), std::move(apply),
        std::move(current), std::move(rowDefault), false, {}, false)
    , states(std::move(choices))
{
}

// The base constructor reads the current key at once, before buttonEvent is set. That callback
// therefore captures the binding itself, while the other two run later and go through the row. The
// binding must outlive the row.
KeyBindBundle::KeyBindBundle(ButtonEvent& binding)
    : TypedFieldBundle(
        binding.descriptiveName, ButtonEvent::IdentName(binding.ident), binding.description,
        [](KeyBindBundle& row) {
            // An unchanged key is not assigned again.
            if (row.IsDirty()) row.buttonEvent->AssignKey(eng::KeyCode(row.value));
        },
        [&binding] { return eng::KeyFromCode(binding.key); },
        [](KeyBindBundle& row) { row.value = eng::KeyFromCode(row.buttonEvent->defaultKey); }, false, {}, false)
    , buttonEvent(&binding)
{
    // Uses the other constructor, which creates no alternative of its own; this one would go on
    // nesting rows without end.
    alternative = std::make_unique<KeyBindBundle>(
        binding,
        [](KeyBindBundle& row) {
            if (row.IsDirty()) row.buttonEvent->AssignAlternative(eng::KeyCode(row.value));
        },
        [&binding] { return eng::KeyFromCode(binding.alternative); },
        [](KeyBindBundle& row) { row.value = eng::KeyFromCode(row.buttonEvent->defaultAlternative); });
}

// Shares name, ident and tooltip with the main row and leaves its own alternative null, so code
// that walks the rows has to check for that.
KeyBindBundle::KeyBindBundle(ButtonEvent& binding, OnApply apply, SettingValue current, TypedDefault rowDefault)
    : TypedFieldBundle(binding.descriptiveName, ButtonEvent::IdentName(binding.ident), binding.description,
        std::move(apply), std::move(current), std::move(rowDefault), false, {}, false)
    , buttonEvent(&binding)
{
}

} // namespace korvun::game
