#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

/// One gameplay tip at a time from the fixed list; the settings remember the last one shown, so every tip box
/// shows the same tip, and the simulation-mode screens move it on by one each time they open.
class TipBox : public eng::Script {
    ENG_SCRIPT(TipBox, 0)

public:
    static constexpr size_t kTipCount = 22;
    static const std::array<std::string, kTipCount>& Tips();

    eng::Handle<eng::Label> text;

    /// A tip box filling the rectangle between the anchors, with its previous and next buttons.
    static TipBox& Build(eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

    /// Moves by `dir` (-1, 0, +1) round the list; the settings are saved only when the tip changes.
    void Cycle(int32_t dir);
    void GoNext();
    void GoPrevious();
    void GoNextAutomatically();
    void RefreshUi();

protected:
    void OnFirstFrame() override;

private:
    std::vector<eng::Connection> m_buttons;
};

} // namespace korvun::game
