#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <list>
#include <string>

namespace eng {
class Entity;
class Label;
class PanelGroup;
} // namespace eng

namespace korvun::ui {

/// A change of a value shown as a short text that rises from its display and fades: the owner passes each new
/// value and the difference from the last one shows, signed and coloured. Identical values show nothing. The
/// last value is saved inside its owner's record, so a resumed game does not show the whole value as a change.
class FlyingText final : public eng::Script, public korvun::engine::Serializable {
    ENG_SCRIPT(FlyingText, 0)

public:
    struct Bundle {
        eng::Handle<eng::Entity> container; ///< The copy.
        eng::Handle<eng::Label> text;
        eng::Handle<eng::PanelGroup> panelGroup; ///< May be none: the text's own colour fades then.
        float elapsed = 0.0f; ///< Seconds since it was shown.
    };

    /// Shows the change from lastValue to value, which becomes the last value.
    void SetValue(float value, bool wasFromAnotherPlayer);
    /// Shows a text in the template's colour; the last value stays.
    void SetValue(const std::string& label);
    void SetLastValue(float value) { lastValue = value; }
    /// The text a change shows: its sign and amount.
    std::string ChangeText(float diff) const;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Entity> container; ///< The template text, hidden and copied for every text shown.
    float speedMultiplier = 1.0f;
    float lastValue = 0.0f;
    bool isMoney = false;
    std::list<Bundle> texts; ///< Oldest first.
    eng::Vector2 direction { 0.0f, 1.0f };
    eng::Color positive { 0.0f, 1.0f, 0.0f, 1.0f };
    eng::Color negative { 1.0f, 0.0f, 0.0f, 1.0f };
    eng::Color otherPlayerColor { 0.976f, 0.518f, 0.212f, 1.0f };
    float timeBeforeFading = 1.0f; ///< A text's lifetime in seconds, and its starting alpha.

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    Bundle* Show(const std::string& text);
};

} // namespace korvun::ui
