#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {
class Entity;
class TextField;
} // namespace eng

namespace korvun::game {

/// A developer's text field on the front end, hidden until a developer shows it: a whole number typed into it
/// becomes the weekly challenges' seed.
class ChallengeSeedOverrideInput final : public eng::Script {
    ENG_SCRIPT(ChallengeSeedOverrideInput, 0)

public:
    /// The typed text as a whole number (surrounding blanks and a sign allowed); none for anything else.
    static std::optional<int32_t> SeedOf(std::string_view text);
    /// Bound to the field: a whole number reseeds the weekly challenges; any other text is ignored.
    void OnInputChanged(const std::string& newText);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Entity> doRuv; ///< The menu root the field sits on.
    eng::Handle<eng::TextField> inputField;

protected:
    void OnCreated() override;

private:
    eng::Connection m_changed;
};

} // namespace korvun::game
