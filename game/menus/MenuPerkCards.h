#pragma once

#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class ToggleGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class MenuPerkButton;

/// The three tactic cards of a campaign perk screen, in one toggle group: each shows a tactic's title and
/// description, and is marked while chosen. Stacked on the phone, with the tactic's icon and stars; side by side
/// on the desktop, whose screen puts the tactic's 3D tile over each card's top half.
struct MenuPerkCards {
    static constexpr size_t kCards = 3;

    eng::Handle<eng::ToggleGroup> group;
    std::vector<eng::Handle<MenuPerkButton>> buttons;

    static MenuPerkCards Add(eng::Transform& parent, bool desktop);
};

} // namespace korvun::game
