#pragma once

#include "game/menus/ChallengeDifficultySelectPanel.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <vector>

namespace korvun::game {

/// One of the multiplayer mode screen's choices, lit while the pointer is over it and lit again when the screen
/// comes back with the pointer still there.
class MultiplayerModeSelectPanel final : public eng::Script,
                                         public eng::IPointerEnterHandler,
                                         public eng::IPointerExitHandler {
    ENG_SCRIPT(MultiplayerModeSelectPanel, 0)

public:
    using GraphicColourTransitionDefinition = ChallengeDifficultySelectPanel::GraphicColourTransitionDefinition;

    std::vector<GraphicColourTransitionDefinition> hoverDefinitions;
    /// Ignores the pointer and showing: the choice keeps its look.
    bool forceDisable = false;
    bool hasFocus = false;

    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void ShowHighlighted(bool highlighted) const;
};

} // namespace korvun::game
