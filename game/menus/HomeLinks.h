#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {
class Button;
}

namespace korvun::game {

struct FrontEndScreens;
class MenuScreen;

/// The home's links: each a button leading forward to its screen.
class HomeLinkButtons : public eng::Script {
    ENG_SCRIPT(HomeLinkButtons, 0)

public:
    void Add(eng::Button& button, MenuScreen& home, MenuScreen& target);

private:
    std::vector<eng::Connection> m_clicks;
};

/// The row of links along the foot of a home screen (tutorials, saved games, manuals, help) and the screens they
/// open, built under the menu canvas and wired to the layout's root.
void AddHomeLinks(FrontEndScreens& screens, bool desktop);

} // namespace korvun::game
