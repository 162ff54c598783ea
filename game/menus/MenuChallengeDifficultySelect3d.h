#pragma once

#include "game/menus/MenuChallengeDifficultySelect.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

/// The desktop's choice between the week's two challenges, one panel each with the map's desk picture, the
/// operation and how often challenges of its kind were won.
class MenuChallengeDifficultySelect3d final : public MenuChallengeDifficultySelect {
    ENG_SCRIPT(MenuChallengeDifficultySelect3d, 0)

public:
    eng::Handle<eng::Button> backButton;

    static MenuChallengeDifficultySelect3d& Build(eng::Transform& canvas);

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
