#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <optional>
#include <string>

namespace eng {
class Label;
class PanelGroup;
} // namespace eng

namespace korvun::engine {

/// One row of an error box: a text on a panel group whose alpha fades it out.
class ErrorMessageRow final : public eng::Script {
    ENG_SCRIPT(ErrorMessageRow, 0)

public:
    /// No message hides the row.
    void Refresh(const std::optional<std::string>& message, float alpha, bool active);
    void UpdateFade(float fade);
    void Hide();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Label> text;
};

} // namespace korvun::engine
